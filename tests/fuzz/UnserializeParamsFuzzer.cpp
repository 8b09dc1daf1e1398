// Reads fuzzed bytes as a parameter block from a fuzzed start position.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/Orvek.h"
#include "tests/fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Orvek* plug = new Orvek(IPlugInstanceInfo{});
  int32_t start = 0;
  if (size >= 4) {
    std::memcpy(&start, data, 4);
    // The remainder keeps its sign, so the start lies between -255 and 255 and may be negative or
    // beyond the data.
    start %= 256;
    data += 4;
    size -= 4;
  }
  ByteChunk chunk;
  chunk.PutBytes(data, static_cast<int>(size));
  const int pos = plug->UnserializeParams(chunk, start);
  // Accepts only -1, an unmoved position or an advance of exactly 128 bytes.
  if (pos != -1 && pos != start && pos != start + 128) __builtin_trap();
  FuzzChecks::ParametersInRange(*plug);
  FuzzChecks::AudioIsFinite(*plug);
  return 0;
}
