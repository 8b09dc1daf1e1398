// Hosts that misbehave, through the deliverable: odd frame counts, missing and shared channel
// buffers and context slots, samples that are no numbers, extreme sample rates, calls out of
// their usual order and chunk sizes no chunk can have. Every render call here runs with
// allocation forbidden.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/iplug/aax/AAX_SIPlugRenderInfo.h"
#include "tests/aax/AAXTestSupport.h"
#include "tests/support/ForbidAllocation.h"

using aaxhost::AAXHostInstance;
using AllocationTrap::AllocatesNothing;
using Channels = std::vector<std::vector<float>>;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Reads no further than each channel's own length, so a frame count longer than a buffer is
// harmless here. With nFrames of 0 or less the inner loop never runs and the answer is true.
bool AllFinite(const Channels& channels, int nFrames)
{
  for (const auto& channel : channels)
    for (int i = 0; i < nFrames && i < static_cast<int>(channel.size()); ++i)
      if (!std::isfinite(channel[static_cast<size_t>(i)])) return false;
  return true;
}

// Gives an instance a fixed set of settings, so two shaped instances can be compared sample by
// sample. A failed ASSERT_EQ leaves only this helper; the calling test carries on.
void Shape(AAXHostInstance& instance)
{
  const std::pair<const char*, double> settings[] = {{"1", 0.4}, {"2", 0.6}, {"3", 0.8}, {"4", 0.3}, {"5", 0.2},
                                                     {"6", 0.7}, {"7", 0.9}, {"8", 0.75}, {"9", 0.35}, {"13", 0.55}};
  for (const auto& [id, value] : settings) ASSERT_EQ(instance.Update(id, value), AAX_SUCCESS);
}

// gtest builds a new fixture for each test, so each one registers afresh. Instances are locals of
// the test bodies and are destroyed before the registration whose effect and components they were
// made from.
class AAXRoughHost : public ::testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so the tests may dereference Effect()
  // unchecked.
  void SetUp() override
  {
    registration = aaxtest::Register();
    ASSERT_NE(registration.Effect(), nullptr);
  }
  // Checks with EXPECT_TRUE because gtest's fatal assertions cannot be used in a function that
  // returns a value.
  std::unique_ptr<AAXHostInstance> Make(double sampleRate = 48000.0, bool mono = false)
  {
    AAXHostInstance::Options options;
    options.sampleRate = sampleRate;
    auto instance = std::make_unique<AAXHostInstance>(*registration.Effect(),
                                                      mono ? registration.Mono() : registration.Stereo(), options);
    EXPECT_TRUE(instance->Valid());
    return instance;
  }
  // One render call of the prepared context, which must allocate nothing.
  void RenderPrepared(AAXHostInstance& instance, bool mono = false)
  {
    // The component has to be the one the instance was made with, so mono must match the flag
    // given to Make().
    const aaxhost::RecordingComponent& component = mono ? registration.Mono() : registration.Stereo();
    const std::vector<void*> batch = {instance.Context()};
    // The batch vector is built before the trap closes, since filling it allocates; only the
    // render call itself is judged.
    EXPECT_TRUE(AllocatesNothing([&] { AAXHostInstance::RenderBatch(component, batch); }));
  }
  // PrepareContext runs outside the trap and may allocate. Tests that tamper with pointers or
  // slots call the two steps themselves, with their changes in between.
  void Render(AAXHostInstance& instance, const Channels& in, Channels& out, int nFrames, bool mono = false)
  {
    instance.PrepareContext(in, out, nFrames);
    RenderPrepared(instance, mono);
  }

  aaxtest::Registration registration;
};
} // namespace

TEST_F(AAXRoughHost, RenderCallsOfEveryShapeAllocateNothing)
{
  constexpr int kMax = 70000;
  for (const bool mono : {false, true}) {
    auto instance = Make(48000.0, mono);
    Shape(*instance);
    const int nChannels = mono ? 1 : 2;
    const Channels in = aaxtest::Signal(nChannels, kMax);
    for (const bool bypass : {false, true}) {
      ASSERT_EQ(instance->Update("MasterBypassID", bypass ? 1.0 : 0.0), AAX_SUCCESS);
      // Covers no frames, a negative count, a single frame, both sides of 1024, and long calls up
      // to the whole signal.
      for (const int n : {0, -3, 1, 1023, 1024, 1025, 5000, kMax}) {
        SCOPED_TRACE(testing::Message() << (mono ? "mono " : "stereo ") << n << " frames, bypass " << bypass);
        Channels out;
        Render(*instance, in, out, std::max(n, 0), mono);
        // The buffers were prepared for at least 0 frames; now the raw count goes into the
        // context. For -3 the render procedure therefore sees -3 itself, not the 0 used for
        // preparing.
        instance->SetFrameCount(n);
        RenderPrepared(*instance, mono);
        EXPECT_TRUE(AllFinite(out, n));

        // A channel pointer missing, then the channel arrays, then the frame count.
        instance->PrepareContext(in, out, std::max(n, 0));
        // PrepareContext has just restored the context after the raw frame count. From here the
        // gaps add up: each further render call keeps the ones made before it. In stereo the input
        // of channel 0 and the output of channel 1 are missing, so each channel keeps one side; in
        // mono the only channel loses both.
        instance->InputPointers()[0] = nullptr;
        instance->OutputPointers()[static_cast<size_t>(nChannels - 1)] = nullptr;
        RenderPrepared(*instance, mono);
        instance->SetSlot(kAAXFieldAudioIn, nullptr);
        RenderPrepared(*instance, mono);
        instance->SetSlot(kAAXFieldAudioOut, nullptr);
        RenderPrepared(*instance, mono);
        instance->SetSlot(kAAXFieldBufferLength, nullptr);
        RenderPrepared(*instance, mono);
      }
    }
  }
}

// The control for the other tests: if the trap did not notice allocations made inside the loaded
// module, every AllocatesNothing check on a render call would pass without proving anything.
TEST_F(AAXRoughHost, TheTrapSeesTheModulesAllocations)
{
  auto instance = Make();
  // The size of the chunk is the size of a block the module writes.
  uint32_t size = 0;
  EXPECT_FALSE(AllocatesNothing([&] { instance->Effect()->GetChunkSize(aaxtest::kChunkID, &size); }));
}

TEST_F(AAXRoughHost, SharedChannelBuffersGiveTheSeparateBuffersResult)
{
  constexpr int kFrames = 900;
  const Channels signal = aaxtest::Signal(2, kFrames);
  auto shared = Make();
  auto inPlace = Make();
  auto reference = Make();
  auto referenceForShared = Make();
  // All four get equal settings, and each compared result is its instance's first render, so
  // nothing left over from an earlier call can cause a difference.
  for (auto* instance : {shared.get(), inPlace.get(), reference.get(), referenceForShared.get()}) Shape(*instance);

  // Both inputs one buffer.
  Channels out;
  shared->PrepareContext(signal, out, kFrames);
  // The pointers are changed after PrepareContext and before the render. The reference gets the
  // same samples in two separate buffers, which leaves the sharing as the only difference.
  shared->InputPointers()[1] = shared->InputPointers()[0];
  RenderPrepared(*shared);
  Channels expected;
  Render(*referenceForShared, {signal[0], signal[0]}, expected, kFrames);
  // Compares exactly, without a tolerance: sharing a buffer must not change a single sample.
  EXPECT_EQ(out, expected);

  // In place: each output is its own input's buffer.
  Channels buffers = signal;
  Channels unused;
  // Called for the rest of the context; the loop then points both sides at buffers. That is a copy
  // because the render overwrites it, while the reference still needs the untouched signal.
  inPlace->PrepareContext(signal, unused, kFrames);
  for (size_t c = 0; c < 2; ++c) {
    inPlace->InputPointers()[c] = buffers[c].data();
    inPlace->OutputPointers()[c] = buffers[c].data();
  }
  RenderPrepared(*inPlace);
  Render(*reference, signal, expected, kFrames);
  EXPECT_EQ(buffers, expected);

  // Both outputs one buffer: one channel's audio, finite.
  shared->PrepareContext(signal, out, kFrames);
  shared->OutputPointers()[1] = shared->OutputPointers()[0];
  RenderPrepared(*shared);
  EXPECT_TRUE(AllFinite(out, kFrames));
}

TEST_F(AAXRoughHost, OutputRecoversWithinOneBlockAfterNonFiniteInput)
{
  constexpr int kFrames = 512;
  // 3e38 is finite but close to the largest float, about 3.4e38, so doubling or squaring it in
  // float gives infinity.
  for (const float value : {kNaN, kInf, -kInf, 3e38f}) {
    for (const double special : {0.0, 1.0}) {
      SCOPED_TRACE(testing::Message() << value << " special " << special);
      auto instance = Make();
      Shape(*instance);
      ASSERT_EQ(instance->Update("15", special), AAX_SUCCESS);
      Channels in = aaxtest::Signal(2, 3 * kFrames);
      Channels out;
      // A clean block first, so the bad samples meet an instance that is already running.
      Render(*instance, in, out, kFrames);
      // The left channel is hit at frame 100 and the right at frame 1024, the first of the third
      // 512-frame stretch. The output of this call is not judged; only the clean block after it
      // must be finite.
      in[0][100] = value;
      in[1][2 * kFrames] = value;
      Render(*instance, in, out, 3 * kFrames);
      Render(*instance, aaxtest::Signal(2, kFrames), out, kFrames);
      EXPECT_TRUE(AllFinite(out, kFrames));
    }
  }
}

TEST_F(AAXRoughHost, ExtremeSampleRatesGiveFiniteAudio)
{
  constexpr int kFrames = 4096;
  const Channels in = aaxtest::Signal(2, kFrames);
  for (const double rate : {1000.0, 2000.0, 8000.0, 22050.0, 192000.0, 768000.0, 1500000.0}) {
    for (const double setting : {0.0, 0.5, 1.0}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, settings " << setting);
      auto instance = Make(rate);
      // Puts parameters 1 to 13 together at the bottom, the middle or the top of their normalised
      // range.
      for (int i = 1; i <= 13; ++i) ASSERT_EQ(instance->Update(std::to_string(i).c_str(), setting), AAX_SUCCESS);
      Channels out;
      Render(*instance, in, out, kFrames);
      // The second call starts from the state the first one left and overwrites out, so the check
      // covers audio made after 4096 frames of running.
      Render(*instance, in, out, kFrames);
      EXPECT_TRUE(AllFinite(out, kFrames));
    }
  }
  // A rate that is no rate leaves the instance at 44100 Hz and working.
  for (const double rate : {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()}) {
    auto instance = Make(rate);
    Channels out;
    Render(*instance, in, out, kFrames);
    EXPECT_TRUE(AllFinite(out, kFrames)) << rate;
  }
}

TEST_F(AAXRoughHost, CallsOutOfTheUsualOrderAreAnswered)
{
  // Taking the create procedures directly gives objects that have had none of the set-up an
  // AAXHostInstance performs.
  const AAX_CreateEffectParametersProc create = registration.Effect()->CreateEffectParameters();
  const AAX_CreateEffectGUIProc createGUI = registration.Effect()->CreateEffectGUI();
  ASSERT_NE(create, nullptr);
  ASSERT_NE(createGUI, nullptr);

  // Ended without ever being initialised; chunks and render before initialisation.
  {
    AAX_IEffectParameters* effect = create();
    ASSERT_NE(effect, nullptr);
    const std::vector<unsigned char> record =
      AAXHostInstance::MakeChunk(aaxtest::kChunkID, aaxtest::ParamBlock({100, 5000, 3}));
    EXPECT_EQ(effect->SetChunk(aaxtest::kChunkID, reinterpret_cast<const AAX_SPlugInChunk*>(record.data())),
              AAX_SUCCESS);
    // Starts as true, so the expected false must have been written by the call.
    bool equal = true;
    EXPECT_EQ(effect->CompareActiveChunk(reinterpret_cast<const AAX_SPlugInChunk*>(record.data()), &equal),
              AAX_SUCCESS);
    EXPECT_FALSE(equal) << "a record of three values";
    // Room for one pointer, which ResetFieldData fills in. The render procedure later finds this
    // block through the context built below.
    std::vector<unsigned char> field(sizeof(void*), 0);
    EXPECT_EQ(effect->ResetFieldData(kAAXFieldPluginParams, field.data(), static_cast<uint32_t>(field.size())),
              AAX_SUCCESS);
    std::vector<float> inBuf(64, 0.5f), outBuf(64, 9.f);
    float* ins[] = {inBuf.data(), inBuf.data()};
    float* outs[] = {outBuf.data(), outBuf.data()};
    int32_t frames = 64;
    // A context made by hand: input array, output array and frame count come first, the field data
    // sits in slot 7, and the remaining slots are null. Both entries of each channel array name
    // the same buffer.
    void* context[9] = {ins, outs, &frames, nullptr, nullptr, nullptr, nullptr, field.data(), nullptr};
    const std::vector<void*> batch = {context};
    const aaxhost::RecordingComponent& stereo = registration.Stereo();
    EXPECT_TRUE(AllocatesNothing([&] { AAXHostInstance::RenderBatch(stereo, batch); }));
    for (float v : outBuf) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ(effect->Uninitialize(), AAX_SUCCESS);
    // Release returns the references left; 0 means the test held the last one, and effect must not
    // be used afterwards.
    EXPECT_EQ(effect->Release(), 0u);
  }
  // The GUI object's view taken away twice, ended twice, and outliving its instance.
  {
    auto instance = Make();
    AAX_IEffectGUI* gui = instance->MakeGUI();
    ASSERT_NE(gui, nullptr);
    int window = 0;
    instance->ViewContainer().platformView = &window;
    EXPECT_EQ(gui->SetViewContainer(&instance->ViewContainer()), AAX_SUCCESS);
    EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
    EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
    // The extra reference keeps the GUI object alive when the instance goes. The final Release
    // returning 0 shows that the instance gave up its own.
    gui->AddRef();
    instance.reset();
    EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
    EXPECT_EQ(gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ(gui->Release(), 0u);
  }
  // A GUI object never initialised.
  {
    AAX_IEffectGUI* gui = createGUI();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
    EXPECT_EQ(gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ(gui->Release(), 0u);
  }
}

TEST_F(AAXRoughHost, NegativeChunkSizesReadAsEmptyRecords)
{
  auto instance = Make();
  Shape(*instance);
  // Unanswered, the pushes of a load leave the stored values exactly as the load made them.
  instance->SetAnswerSetRequests(false);
  const std::vector<double> before = aaxtest::BlockValues(instance->GetChunk(aaxtest::kChunkID));
  // An empty block: the first value is missing and reads as 0, limited to its range.
  std::vector<double> expected = before;
  expected[0] = 20.0;
  // The block below holds 16 values of 8 bytes, 128 in all, so -128 is its true size negated.
  // INT_MIN has no positive counterpart in 32 bits, so negating it cannot yield a usable size.
  for (const int32_t size : {-1, -128, INT_MIN}) {
    // The bytes really contain 5.0 sixteen times; if a negative size were taken for a large one,
    // those values would show up in the state read back.
    std::vector<unsigned char> record =
      AAXHostInstance::MakeChunk(aaxtest::kChunkID, aaxtest::ParamBlock(std::vector<double>(16, 5.0)));
    reinterpret_cast<AAX_SPlugInChunk*>(record.data())->fSize = size;
    EXPECT_EQ(instance->SetChunk(aaxtest::kChunkID, record), AAX_SUCCESS) << size;
    EXPECT_EQ(aaxtest::BlockValues(instance->GetChunk(aaxtest::kChunkID)), expected) << size;
    // Preset to an error, so success must come from the call.
    AAX_Result result = AAX_ERROR_NULL_OBJECT;
    // Even straight after being loaded, the empty record counts as different from the state.
    EXPECT_FALSE(instance->CompareChunk(record, &result)) << size;
    EXPECT_EQ(result, AAX_SUCCESS);
  }
}
