// Rendering through the component's render procedure: the core's sound at the host's rate,
// the mono component, the host's bypass, long calls and batches of contexts.

#include <gtest/gtest.h>

#include <cstring>

#include "core/Orvek.h"
#include "tests/aax/AAXTestSupport.h"

using aaxhost::AAXHostInstance;
using Channels = std::vector<std::vector<float>>;

namespace {
// Shared by the instances and the bare core. With different rates the exact comparisons below
// could not hold.
constexpr double kHostRate = 48000.0;

// Normalised settings that move every filter of the chain away from neutral.
const std::pair<int, double> kShape[] = {{0, 0.4}, {1, 0.6}, {2, 0.8}, {3, 0.3}, {4, 0.2},  {5, 0.7},
                                         {6, 0.9}, {7, 0.75}, {8, 0.35}, {10, 0.1}, {12, 0.55}, {14, 1.0}};

// Host identifiers are one higher than core indices, so index 0 is updated as "1". A failed
// assertion here leaves this helper only; the calling test goes on.
void ShapeTheSound(AAXHostInstance& instance)
{
  for (const auto& [idx, value] : kShape) ASSERT_EQ(instance.Update(std::to_string(idx + 1).c_str(), value), AAX_SUCCESS);
}

// The core on its own, set up as the AAX layer sets it up.
struct Reference {
  Reference()
  {
    plug.SetSampleRate(kHostRate);
    // Comes after the rate has been set, since the reset is for that rate.
    plug.ResetForSampleRate();
  }
  void Shape()
  {
    for (const auto& [idx, value] : kShape) {
      // The value must be stored first: ApplyParameterChange is given only the index and so has to
      // find the value in the parameter.
      plug.GetParam(idx)->SetNormalized(value);
      plug.ApplyParameterChange(idx);
    }
  }
  Channels Render(const Channels& in, int nOut, int nFrames)
  {
    // All buffers get their full size before any address is taken, because growing a vector
    // afterwards would leave the pointers dangling. The pointers are valid for this call only.
    Channels out(static_cast<size_t>(nOut), std::vector<float>(static_cast<size_t>(nFrames)));
    std::vector<const float*> inPtrs;
    std::vector<float*> outPtrs;
    for (const auto& c : in) inPtrs.push_back(c.data());
    for (auto& c : out) outPtrs.push_back(c.data());
    plug.ProcessHostBlock(inPtrs.data(), static_cast<int>(in.size()), outPtrs.data(), nOut, nFrames);
    return out;
  }
  Orvek plug{IPlugInstanceInfo{}};
};

class AAXRender : public ::testing::Test {
protected:
  void SetUp() override
  {
    registration = aaxtest::Register();
    ASSERT_NE(registration.Effect(), nullptr);
  }
  // Instances from here share the registration and the rate and differ only in the component.
  // Returning a value rules out a fatal assertion, hence EXPECT.
  std::unique_ptr<AAXHostInstance> Make(bool mono = false)
  {
    AAXHostInstance::Options options;
    options.sampleRate = kHostRate;
    auto instance = std::make_unique<AAXHostInstance>(*registration.Effect(),
                                                      mono ? registration.Mono() : registration.Stereo(), options);
    EXPECT_TRUE(instance->Valid());
    return instance;
  }
  aaxtest::Registration registration;
};

// Stricter than comparing floats: 0.0 and -0.0 count as different, and identical NaNs as equal.
// Sizes are compared first so that memcmp cannot read beyond the shorter one.
bool BitEqual(const std::vector<float>& a, const std::vector<float>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0;
}
} // namespace

// Three blocks are rendered in a row on the same objects, so the second and third also check that
// filter history carries over in the same way. The comparison is exact, without tolerance.
TEST_F(AAXRender, StereoSoundIsTheCoresAtTheHostRate)
{
  auto instance = Make();
  ShapeTheSound(*instance);
  Reference reference;
  reference.Shape();

  const Channels signal = aaxtest::Signal(2, 1536);
  for (int block = 0; block < 3; ++block) {
    const Channels in = aaxtest::Slice(signal, 512 * block, 512);
    Channels out;
    instance->Render(in, out, 512);
    const Channels expected = reference.Render(in, 2, 512);
    ASSERT_EQ(out, expected) << "block " << block;
    // Guards against an empty success: if both sides merely passed the signal through, they would
    // match as well.
    EXPECT_FALSE(BitEqual(out[0], in[0]));
  }
}

// The mono component must sound like the left channel of a stereo one whose right input is silent.
// The second pass starts from the state the first left behind, so that state has to agree too.
TEST_F(AAXRender, MonoComponentProcessesOneChannelWithSilenceBeside)
{
  auto mono = Make(true);
  auto stereo = Make();
  ASSERT_EQ(mono->NumInputs(), 1);
  ASSERT_EQ(mono->NumOutputs(), 1);
  ShapeTheSound(*mono);
  ShapeTheSound(*stereo);

  const Channels signal = aaxtest::Signal(1, 700);
  Channels stereoIn = {signal[0], std::vector<float>(700, 0.f)};
  for (int pass = 0; pass < 2; ++pass) {
    Channels monoOut;
    Channels stereoOut;
    mono->Render(signal, monoOut, 700);
    stereo->Render(stereoIn, stereoOut, 700);
    ASSERT_EQ(monoOut.size(), 1u);
    EXPECT_EQ(monoOut[0], stereoOut[0]) << "pass " << pass;
  }
}

TEST_F(AAXRender, MasterBypassCopiesTheInputAndLeavesTheFiltersWhereTheyWere)
{
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "mono" : "stereo");
    auto bypassed = Make(mono);
    auto fresh = Make(mono);
    ShapeTheSound(*bypassed);
    ShapeTheSound(*fresh);
    ASSERT_EQ(bypassed->Update("MasterBypassID", 1.0), AAX_SUCCESS);

    const int nChannels = mono ? 1 : 2;
    for (int block = 0; block < 4; ++block) {
      const Channels in = aaxtest::Signal(nChannels, 300, 77u + static_cast<uint32_t>(block));
      Channels out;
      bypassed->Render(in, out, 300, 99.f);
      // The bypass is a true copy, so the bits must match and not just the values.
      for (int c = 0; c < nChannels; ++c) EXPECT_TRUE(BitEqual(out[static_cast<size_t>(c)], in[static_cast<size_t>(c)]));
    }

    // Had the chain run during the bypass, its histories and glides would differ from an
    // instance that never rendered.
    ASSERT_EQ(bypassed->Update("MasterBypassID", 0.0), AAX_SUCCESS);
    const Channels in = aaxtest::Signal(nChannels, 400, 5);
    Channels afterBypass;
    Channels neverRendered;
    bypassed->Render(in, afterBypass, 400);
    fresh->Render(in, neverRendered, 400);
    // The bypassed instance has seen four blocks and the fresh one none, yet both must now give
    // the same samples.
    EXPECT_EQ(afterBypass, neverRendered);
    EXPECT_FALSE(BitEqual(afterBypass[0], in[0]));
  }
}

TEST_F(AAXRender, LongCallsGiveWhatTheHostsSlicesWouldGive)
{
  // Lengths chosen around multiples of 1024: 1025 leaves a last slice of one frame, 2048 leaves
  // none, 2500 leaves 452 and 4099 leaves 3.
  for (const int nFrames : {1025, 2048, 2500, 4099}) {
    SCOPED_TRACE(nFrames);
    auto whole = Make();
    auto sliced = Make();
    ShapeTheSound(*whole);
    ShapeTheSound(*sliced);
    const Channels in = aaxtest::Signal(2, nFrames);

    Channels out;
    whole->Render(in, out, nFrames);
    Channels expected(2);
    // The second instance gets the same signal in calls of at most 1024 frames, and its parts are
    // joined again. A single long call has to produce exactly that, state included.
    for (int begin = 0; begin < nFrames; begin += 1024) {
      const int n = std::min(1024, nFrames - begin);
      Channels part;
      sliced->Render(aaxtest::Slice(in, begin, n), part, n);
      for (int c = 0; c < 2; ++c) expected[c].insert(expected[c].end(), part[c].begin(), part[c].end());
    }
    EXPECT_EQ(out, expected);
  }
}

TEST_F(AAXRender, NoFramesLeaveTheOutputsAlone)
{
  auto instance = Make();
  const Channels in = aaxtest::Signal(2, 64);
  for (const int32_t nFrames : {0, -5}) {
    Channels out;
    // The context is built for 64 real frames with outputs filled with 7, and only then is the
    // count replaced. Any sample written would therefore be seen.
    instance->PrepareContext(in, out, 64, 7.f);
    instance->SetFrameCount(nFrames);
    AAXHostInstance::RenderBatch(registration.Stereo(), {instance->Context()});
    for (const auto& channel : out) EXPECT_EQ(channel, std::vector<float>(64, 7.f)) << nFrames;
  }
}

TEST_F(AAXRender, BatchRendersEachInstanceAndSkipsContextsWithoutOne)
{
  auto first = Make();
  auto second = Make();
  auto firstAlone = Make();
  auto secondAlone = Make();
  // Gives the second instance a different gain, so that a batch which mixed up the two could not
  // pass unnoticed.
  ASSERT_EQ(second->Update("3", 1.0), AAX_SUCCESS);
  ASSERT_EQ(secondAlone->Update("3", 1.0), AAX_SUCCESS);

  // A context whose field 7 was reset by no instance, and one without the field's block.
  std::vector<void*> emptyContext(9, nullptr);
  void* noInstance = nullptr;
  emptyContext[7] = &noInstance;
  std::vector<void*> noBlockContext(9, nullptr);

  const Channels inFirst = aaxtest::Signal(2, 256, 1);
  const Channels inSecond = aaxtest::Signal(2, 256, 2);
  Channels outFirst;
  Channels outSecond;
  first->PrepareContext(inFirst, outFirst, 256);
  second->PrepareContext(inSecond, outSecond, 256);
  // Contexts to be skipped stand before and between the valid ones, so a skip must carry on with
  // the next context and not end the batch. One entry is a null context.
  AAXHostInstance::RenderBatch(registration.Stereo(), {emptyContext.data(), first->Context(), nullptr,
                                                       noBlockContext.data(), second->Context()});

  Channels expectedFirst;
  Channels expectedSecond;
  // Separate instances serve as the reference because rendering changes an instance's state;
  // reusing the batched ones would compare a second block with a first.
  firstAlone->Render(inFirst, expectedFirst, 256);
  secondAlone->Render(inSecond, expectedSecond, 256);
  EXPECT_EQ(outFirst, expectedFirst);
  EXPECT_EQ(outSecond, expectedSecond);
  EXPECT_NE(outFirst, outSecond);
}

TEST_F(AAXRender, FieldResetPutsTheInstanceIntoField7AndZerosElsewhere)
{
  auto instance = Make();
  // The four private data fields: 4, 5, 7 and 8. Audio, buffer length and transport are not reset
  // through the instance.
  ASSERT_EQ(instance->FieldResets().size(), 4u);
  for (const auto& [field, result] : instance->FieldResets()) EXPECT_EQ(result, AAX_SUCCESS) << field;
  for (const AAX_CFieldIndex field : {4, 5, 8}) {
    const unsigned char* block = instance->FieldBlock(field);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(block[i], 0) << field;
  }
  void* address = nullptr;
  // The block is raw bytes, so the address is copied out instead of being read through a cast
  // pointer.
  std::memcpy(&address, instance->FieldBlock(7), sizeof address);
  EXPECT_NE(address, nullptr);

  // A block too small for an address is refused and left zero.
  unsigned char small[4] = {1, 2, 3, 4};
  EXPECT_NE(instance->Effect()->ResetFieldData(7, small, sizeof small), AAX_SUCCESS);
  for (unsigned char b : small) EXPECT_EQ(b, 0);
  EXPECT_EQ(instance->Effect()->ResetFieldData(4, nullptr, 4), AAX_ERROR_NULL_OBJECT);
}
