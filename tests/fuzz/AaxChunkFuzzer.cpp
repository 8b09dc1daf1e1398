// Hands fuzzed chunk records to the AAX layer's SetChunk and CompareActiveChunk. Byte 0 picks
// the call and the chunk identifier, bytes 1-4 are the record's size field (or, when byte 0
// says so, the true data length), the rest is the data after the 56-byte header. The record
// always holds as many data bytes as a positive size field announces, as a host's would.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Orvek.h"
#include "platform/aaxsdk/AAX_IAutomationDelegate.h"
#include "platform/aaxsdk/AAX_IController.h"
#include "platform/aaxsdk/AAX_StemFormats.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {
constexpr AAX_CTypeID kChunkID = static_cast<AAX_CTypeID>(OrvekIdentity::kUniqueID);
// Sizes beyond the data get at most this many padding bytes.
constexpr int32_t kMaxPadding = 1024;

// A host that answers every set request at once with the update, as hosts do.
class FuzzHost final : public AAX_IController, public AAX_IAutomationDelegate {
public:
  AAX_Result GetSampleRate(double* sampleRate) const override
  {
    *sampleRate = 48000.0;
    return AAX_SUCCESS;
  }
  AAX_Result GetInputStemFormat(uint32_t* stemFormat) const override
  {
    *stemFormat = AAX_eStemFormat_Stereo;
    return AAX_SUCCESS;
  }
  AAX_Result GetOutputStemFormat(uint32_t* stemFormat) const override
  {
    *stemFormat = AAX_eStemFormat_Stereo;
    return AAX_SUCCESS;
  }
  AAX_IAutomationDelegate* GetAutomationDelegate() const override { return const_cast<FuzzHost*>(this); }
  AAX_IEffectParameters* GetEffectParameters() const override { return effect; }
  AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) override
  {
    return effect->UpdateParameterNormalizedValue(id, normalizedValue);
  }
  AAX_Result PostTouchRequest(AAX_CParamID) override { return AAX_SUCCESS; }
  AAX_Result PostReleaseRequest(AAX_CParamID) override { return AAX_SUCCESS; }

  AAX_IEffectParameters* effect = nullptr;
};

struct Instance {
  Instance()
  {
    host.effect = static_cast<AAX_CIPlugParameters*>(plug);
    host.effect->Initialize(&host);
  }
  Orvek* plug = new Orvek(IPlugInstanceInfo{});
  FuzzHost host;
};

bool KnownResult(AAX_Result result)
{
  return result == AAX_SUCCESS || result == AAX_ERROR_NULL_OBJECT || result == AAX_ERROR_INVALID_CHUNK_ID ||
         result == AAX_ERROR_INVALID_ARGUMENT;
}

// The chunk the instance saves compares equal to the instance.
void SavedChunkCompares(AAX_IEffectParameters& effect)
{
  uint32_t size = 0;
  if (effect.GetChunkSize(kChunkID, &size) != AAX_SUCCESS) std::abort();
  std::vector<unsigned char> record(kAAXChunkHeaderSize + size, 0);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
  chunk->fChunkID = kChunkID;
  if (effect.GetChunk(kChunkID, chunk) != AAX_SUCCESS) std::abort();
  bool equal = false;
  if (effect.CompareActiveChunk(chunk, &equal) != AAX_SUCCESS || !equal) {
    std::fprintf(stderr, "the saved chunk compares different\n");
    std::abort();
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Instance instance;
  AAX_IEffectParameters& effect = *instance.host.effect;
  if (size < 5) return 0;
  const uint8_t mode = data[0];
  const bool compare = mode & 1;
  const AAX_CTypeID chunkID = (mode & 2) ? AAX_FourCharCode("HVEX") : kChunkID;
  int32_t sizeField = 0;
  std::memcpy(&sizeField, data + 1, sizeof sizeField);
  const int32_t dataLen = static_cast<int32_t>(std::min<size_t>(size - 5, 1 << 20));
  if (mode & 4) sizeField = dataLen;
  if (sizeField > dataLen) sizeField = dataLen + sizeField % (kMaxPadding + 1);

  std::vector<unsigned char> record(kAAXChunkHeaderSize + static_cast<size_t>(std::max(dataLen, sizeField)), 0);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
  chunk->fSize = sizeField;
  chunk->fChunkID = chunkID;
  std::memcpy(record.data() + kAAXChunkHeaderSize, data + 5, static_cast<size_t>(dataLen));

  AAX_Result result = AAX_SUCCESS;
  if (compare) {
    bool equal = false;
    result = effect.CompareActiveChunk(chunk, &equal);
  } else {
    result = effect.SetChunk(chunkID, chunk);
  }
  if (!KnownResult(result)) {
    std::fprintf(stderr, "unexpected result %d\n", result);
    std::abort();
  }
  FuzzChecks::ParametersInRange(*instance.plug);
  FuzzChecks::AudioIsFinite(*instance.plug);
  SavedChunkCompares(effect);
  return 0;
}
