// The process's one state chunk: the host's 56-byte header followed by the parameter block.
// A record is never read beyond the length its size field gives it.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/iplug/rtas/IPlugProcess.h"

namespace {
// Read as little-endian on every machine. The size counts the 56 header bytes too, as GetChunk
// writes it. A stored value above 2147483647 turns negative and so fails the callers'
// minimum-length checks.
int32_t RecordSize(const void* record)
{
  return static_cast<int32_t>(ByteChunk::LoadLE32(static_cast<const uint8_t*>(record) + IPlugProcess::kChunkSizeOffset));
}

// The caller must first know that the record reaches byte 24, the end of this field.
OSType RecordID(const void* record)
{
  return ByteChunk::LoadLE32(static_cast<const uint8_t*>(record) + IPlugProcess::kChunkIDOffset);
}

// Value i starts at byte 56 + 8 * i, so parameter 2 is read from byte 72. Copying the bits into a
// double avoids reading the record through a pointer of the wrong type.
double RecordValue(const void* record, int paramIdx)
{
  const uint64_t bits = ByteChunk::LoadLE64(static_cast<const uint8_t*>(record) + IPlugProcess::kChunkHeaderSize +
                                            8 * static_cast<size_t>(paramIdx));
  double v = 0.0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}
} // namespace

// Without a plug-in object, this and the other chunk requests fall back to the library's base
// class.
int32_t IPlugProcess::GetNumChunks() const { return mPlug ? 1 : CEffectProcess::GetNumChunks(); }

ComponentResult IPlugProcess::GetChunkID(int32_t index, OSType* chunkID) const
{
  if (!mPlug) return CEffectProcess::GetChunkID(index, chunkID);
  // Chunk numbering starts at 1, so index 0 is refused.
  if (index != kChunkIndex || !chunkID) return kRtasChunkRangeErr;
  *chunkID = mUniqueID;
  return kRtasNoErr;
}

bool IPlugProcess::WriteBlock(ByteChunk& block) const
{
  block.Clear();
  return mPlug->SerializeParams(block);
}

ComponentResult IPlugProcess::GetChunkSize(OSType chunkID, int32_t* size) const
{
  if (!mPlug) return CEffectProcess::GetChunkSize(chunkID, size);
  if (chunkID != mUniqueID || !size) return kRtasChunkRangeErr;
  // The size is found by serialising the parameters just as GetChunk does. Ten values of 8 bytes
  // give 56 + 80 = 136.
  ByteChunk block;
  if (!WriteBlock(block)) return kRtasChunkRangeErr;
  *size = kChunkHeaderSize + block.Size();
  return kRtasNoErr;
}

ComponentResult IPlugProcess::GetChunk(OSType chunkID, void* record)
{
  if (!mPlug) return CEffectProcess::GetChunk(chunkID, record);
  if (chunkID != mUniqueID || !record) return kRtasChunkRangeErr;
  ByteChunk block;
  if (!WriteBlock(block)) return kRtasChunkRangeErr;
  auto* bytes = static_cast<uint8_t*>(record);
  // Only the size field and the block are written; the other header bytes keep what the record
  // already held. The host's buffer must have room for the size GetChunkSize reported.
  ByteChunk::StoreLE32(bytes + kChunkSizeOffset, static_cast<uint32_t>(kChunkHeaderSize + block.Size()));
  if (block.Size() > 0) std::memcpy(bytes + kChunkHeaderSize, block.GetBytes(), static_cast<size_t>(block.Size()));
  return kRtasNoErr;
}

ComponentResult IPlugProcess::SetChunk(OSType chunkID, const void* record)
{
  if (!mPlug) return CEffectProcess::SetChunk(chunkID, record);
  if (chunkID != mUniqueID || !record) return kRtasChunkRangeErr;
  const int32_t size = RecordSize(record);
  // Too short for its own header: there is nothing to apply.
  if (size < kChunkHeaderSize) return kRtasChunkRangeErr;
  // The reader never looks past one block, so neither does the copy.
  const int32_t dataLen = std::min(size - kChunkHeaderSize, 8 * mPlug->NParams());
  // With ten parameters, a record of 500 bytes copies min(444, 80) = 80 bytes, and one of exactly
  // 56 copies none and leaves the block empty.
  ByteChunk block;
  if (dataLen > 0 && block.PutBytes(static_cast<const uint8_t*>(record) + kChunkHeaderSize, dataLen) == 0)
    return kRtasChunkRangeErr;
  mPlug->UnserializeParams(block, 0);
  // The values are read back from the parameters after the load, so the host's controls end up
  // matching what the plug-in really holds.
  for (int i = 0; i < mPlug->NParams(); ++i)
    SetHostControlValue(IPlugRTAS::ControlOfParam(i), mPlug->GetParam(i)->Value());
  IncrementChangeCounter();
  return kRtasNoErr;
}

ComponentResult IPlugProcess::CompareChunk(OSType chunkID, const void* record, uint8_t* isEqual) const
{
  if (!mPlug) return CEffectProcess::CompareChunk(chunkID, record, isEqual);
  if (chunkID != mUniqueID || !record || !isEqual) return kRtasChunkRangeErr;
  const int32_t size = RecordSize(record);
  *isEqual = 0;
  // A record too short for its identifier, or for one value per parameter, is different.
  if (size < kChunkIDOffset + 4) return kRtasNoErr;
  if (RecordID(record) != mUniqueID) return kRtasChunkRangeErr;
  const int n = mPlug->NParams();
  // The division drops an incomplete value: 75 data bytes hold 9 values, too few for ten
  // parameters. Data beyond the last parameter is ignored.
  if (size < kChunkHeaderSize || (size - kChunkHeaderSize) / 8 < n) return kRtasNoErr;
  for (int i = 0; i < n; ++i) {
    const float stored = static_cast<float>(mPlug->GetParam(i)->Value());
    const float saved = static_cast<float>(RecordValue(record, i));
    const float diff = stored - saved;
    // Differences below 0.00001 in the parameter's own unit count as equal. The negated test makes
    // a NaN difference count as unequal, which a plain >= would miss.
    if (!(std::fabs(diff) < 0.00001f)) return kRtasNoErr;
  }
  *isEqual = 1;
  return kRtasNoErr;
}
