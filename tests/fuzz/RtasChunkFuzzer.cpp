// Hands fuzzed chunk records to the RTAS effect process's SetChunk and CompareChunk. Byte 0
// picks the call and the chunk identifier asked for; the rest is the record (size field at 0,
// identifier at 20, parameter block after the 56-byte header). A record always holds as many
// bytes as a size field beyond its length announces, as a host's would.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bindings/rtas/RtasPlugInIdentity.h"
#include "platform/iplug/ByteChunk.h"
#include "platform/iplug/rtas/IPlugProcessRTAS.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {
constexpr OSType kChunkID = RtasPlugInIdentity::kUniqueID;
constexpr int32_t kMaxPadding = 1024;

IPlugProcessRTAS& Process()
{
  static IPlugProcessRTAS* process = [] {
    auto* p = new IPlugProcessRTAS(kChunkID);
    p->SetUpForHost(2, 2, 48000, nullptr);
    p->EffectInit();
    return p;
  }();
  return *process;
}

void SavedChunkCompares(IPlugProcessRTAS& process)
{
  int32_t size = 0;
  if (process.GetChunkSize(kChunkID, &size) != kRtasNoErr || size < IPlugProcess::kChunkHeaderSize) std::abort();
  std::vector<uint8_t> record(static_cast<size_t>(size), 0);
  ByteChunk::StoreLE32(record.data() + IPlugProcess::kChunkIDOffset, kChunkID);
  if (process.GetChunk(kChunkID, record.data()) != kRtasNoErr) std::abort();
  uint8_t equal = 0;
  if (process.CompareChunk(kChunkID, record.data(), &equal) != kRtasNoErr || equal != 1) {
    std::fprintf(stderr, "the saved chunk compares different\n");
    std::abort();
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  IPlugProcessRTAS& process = Process();
  if (size < 1 || !process.GetPlug()) return 0;
  const bool compare = data[0] & 1;
  const OSType chunkID = (data[0] & 2) ? RtasFourCC("HVEX") : kChunkID;

  const int32_t length = static_cast<int32_t>(std::min<size_t>(size - 1, 1 << 20));
  std::vector<uint8_t> record(data + 1, data + 1 + length);
  int32_t sizeField = length >= 4 ? static_cast<int32_t>(ByteChunk::LoadLE32(record.data())) : 0;
  if (sizeField > length) {
    sizeField = length + sizeField % (kMaxPadding + 1);
    record.resize(static_cast<size_t>(std::max(sizeField, length)), 0);
    ByteChunk::StoreLE32(record.data(), static_cast<uint32_t>(sizeField));
  }
  // A record too short for its size field is passed as it is only when it is empty.
  const void* bytes = record.empty() ? nullptr : record.data();
  if (record.size() > 0 && record.size() < 4) return 0;

  ComponentResult result = kRtasNoErr;
  if (compare) {
    uint8_t equal = 7;
    result = process.CompareChunk(chunkID, bytes, &equal);
    if (result == kRtasNoErr && equal > 1) std::abort();
  } else {
    result = process.SetChunk(chunkID, bytes);
  }
  if (result != kRtasNoErr && result != kRtasChunkRangeErr) {
    std::fprintf(stderr, "unexpected result %d\n", static_cast<int>(result));
    std::abort();
  }
  FuzzChecks::ParametersInRange(*process.GetPlug());
  FuzzChecks::AudioIsFinite(*process.GetPlug());
  SavedChunkCompares(process);
  return 0;
}
