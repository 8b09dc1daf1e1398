#pragma once
// The deliverable as the AAX tests load it, its registration, and signals to render.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/aaxsdk/AAX.h"
#include "tests/hosts/aax/AAXHostInstance.h"
#include "tests/hosts/aax/AAXPluginModule.h"
#include "tests/hosts/aax/RecordingCollection.h"

namespace aaxtest {

constexpr AAX_CTypeID kChunkID = AAX_FourCharCode("HVEQ");
constexpr const char* kEffectID = "com.Halvardsonic.aax.Orvek";
constexpr int kNumParams = 16;
constexpr int kParamBlockSize = 8 * kNumParams;

// The deliverable, loaded once for the test program.
aaxhost::AAXPluginModule& Deliverable();

// One registration of the deliverable into a fresh recording collection.
struct Registration {
  std::unique_ptr<aaxhost::RecordingCollection> collection;
  AAX_Result result = AAX_ERROR_NULL_OBJECT;
  // Whether the definition handed back was the collection's own (its reference is released).
  bool gotDefinition = false;

  const aaxhost::RecordingEffect* Effect() const { return collection->Effect(kEffectID); }
  const aaxhost::RecordingComponent& Mono() const { return *Effect()->Components().at(0); }
  const aaxhost::RecordingComponent& Stereo() const { return *Effect()->Components().at(1); }
};

Registration Register(aaxhost::CollectionFaults faults = {});

// A reproducible signal of tones and a little noise, different per channel.
std::vector<std::vector<float>> Signal(int nChannels, int nFrames, uint32_t seed = 12345);
// Frames [begin, begin + n) of every channel.
std::vector<std::vector<float>> Slice(const std::vector<std::vector<float>>& channels, int begin, int n);
// The parameter block of the given values, as the chunk data holds it.
std::vector<unsigned char> ParamBlock(const std::vector<double>& values);
// The values a chunk record's data holds.
std::vector<double> BlockValues(const std::vector<unsigned char>& record);

} // namespace aaxtest
