// Hands fuzzed bytes to the VST2 layer through effSetChunk: the first byte chooses the
// program chunk or the bank chunk, the rest is the chunk as a host would pass it. Whatever
// was read, the chunk the instance then saves must read back to the same chunk.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Orvek.h"
#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {
constexpr int32_t kBankChunk = 0;
constexpr int32_t kProgramChunk = 1;

// Made the way the deliverable's entry point makes an instance, and opened.
AEffect* OpenInstance()
{
  auto* plug = new Orvek(IPlugInstanceInfo{nullptr});
  plug->MakeDefaultPreset("Empty", plug->NPresets());
  AEffect* effect = plug->GetAEffect();
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
  return effect;
}

std::vector<uint8_t> SavedChunk(AEffect* effect, int32_t which)
{
  void* data = nullptr;
  const intptr_t size = effect->dispatcher(effect, effGetChunk, which, 0, &data, 0.f);
  if (size <= 0 || !data) {
    std::fprintf(stderr, "no chunk saved (%d)\n", which);
    std::abort();
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

void SavedChunkReadsBack(AEffect* effect, int32_t which)
{
  std::vector<uint8_t> saved = SavedChunk(effect, which);
  if (effect->dispatcher(effect, effSetChunk, which, static_cast<intptr_t>(saved.size()), saved.data(), 0.f) != 1) {
    std::fprintf(stderr, "saved chunk refused (%d)\n", which);
    std::abort();
  }
  if (SavedChunk(effect, which) != saved) {
    std::fprintf(stderr, "saved chunk does not read back (%d)\n", which);
    std::abort();
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static AEffect* effect = OpenInstance();
  auto* plug = static_cast<Orvek*>(static_cast<IPlugVST*>(effect->object));
  if (size < 1) return 0;
  const int32_t which = (data[0] & 1) ? kProgramChunk : kBankChunk;
  // The bytes are passed where they lie, so that any read past them is seen.
  void* chunk = size > 1 ? const_cast<uint8_t*>(data + 1) : nullptr;
  const intptr_t answer = effect->dispatcher(effect, effSetChunk, which, static_cast<intptr_t>(size - 1), chunk, 0.f);
  if (answer != 0 && answer != 1) __builtin_trap();
  FuzzChecks::ParametersInRange(*plug);
  FuzzChecks::AudioIsFinite(*plug);
  SavedChunkReadsBack(effect, which);
  return 0;
}
