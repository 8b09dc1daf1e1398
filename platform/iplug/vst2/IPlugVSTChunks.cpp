// Program and bank chunks: an 8-byte header ('pfft', version) and then the parameter block
// (program) or one entry per preset slot (bank).

#include <climits>
#include <cstring>
#include <utility>

#include "platform/iplug/vst2/IPlugVST.h"

intptr_t IPlugVST::GetChunk(bool bank, void** data)
{
  if (!data) return 0;
  ByteChunk& chunk = bank ? mBankChunk : mProgramChunk;
  chunk.Clear();
  bool written = chunk.PutUInt32(kChunkMagic) != 0 && chunk.PutUInt32(kChunkVersion) != 0;
  if (written && bank) {
    ModifyCurrentPreset();
    written = SerializePresets(chunk);
  } else if (written) {
    written = SerializeParams(chunk);
  }
  if (!written || chunk.Size() == 0) return 0;
  *data = chunk.GetBytes();
  return chunk.Size();
}

intptr_t IPlugVST::SetChunk(bool bank, const void* data, intptr_t size)
{
  if (!data || size < 0 || size > INT_MAX) return 0;
  // Copied through a fresh buffer: the host may hand back the very bytes we gave it.
  ByteChunk incoming;
  if (!incoming.Resize(static_cast<int>(size))) return 0;
  if (size > 0) std::memcpy(incoming.GetBytes(), data, static_cast<size_t>(size));
  ByteChunk& chunk = bank ? mBankChunk : mProgramChunk;
  chunk = std::move(incoming);

  int pos = 0;
  uint32_t version = 0;
  uint32_t magic = 0;
  if (chunk.GetUInt32(&magic, 0) >= 0 && magic == kChunkMagic) {
    pos = chunk.GetUInt32(&version, 4);
    if (pos < 0) version = 0;
  }

  if (bank && version >= kChunkVersion) {
    pos = UnserializePresets(chunk, pos);
  } else {
    pos = UnserializeParams(chunk, pos);
    ModifyCurrentPreset();
  }
  if (pos < 0) return 0;
  RedrawParamControls();
  return 1;
}
