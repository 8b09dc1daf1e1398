/*
 * Checks the audio side of an instance as a host drives it: buses and arrangements, processing
 * set-up, parameter changes sent with a block, and what ends up in the output buffers. The usual
 * path is to create and initialise an instance, change the arrangement if needed, prepare it, then
 * process blocks. Probe counters show whether the core ran, was reset or had parameters applied,
 * while marked output buffers show which channels were written. A bus arrangement has to be set
 * before the instance is prepared, because replaced buses start inactive and are not written.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "tests/vst3/VST3HostTest.h"
#include "tests/vst3/VST3TestBlocks.h"
#include "tests/vst3/VST3TestText.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostAudioBlock;
using vst3host::HostParameterChanges;

// Marks output nobody wrote. The value is exact in float and double, so the same marker serves
// both sample sizes.
constexpr float kUntouched = 1234.5f;

class VST3ProcessorTest : public VST3ProbeTest {
protected:
  // Ready to process, with apply counts at zero. Reset counts are not cleared after initialising,
  // so tests on resets take their own starting value.
  std::unique_ptr<vst3host::PluginInstance> Prepared(int32 maxBlock = 512, int32 sampleSize = kSample32)
  {
    auto instance = CreateInitialized();
    EXPECT_EQ(instance->Prepare(44100.0, maxBlock, sampleSize), kResultOk);
    return instance;
  }
  // For buses that must exist; a refused query fails the test here. Queries that should be refused
  // call getBusInfo directly.
  BusInfo Info(vst3host::PluginInstance& instance, BusDirection dir, int32 index = 0)
  {
    BusInfo info{};
    EXPECT_EQ(instance.Component()->getBusInfo(kAudio, dir, index, info), kResultOk);
    return info;
  }
};

TEST_F(VST3ProcessorTest, BusesOfAnInitializedInstance)
{
  auto instance = CreateInitialized();
  IComponent* component = instance->Component();
  EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
  EXPECT_EQ(component->getBusCount(kEvent, kOutput), 0);

  const BusInfo in = Info(*instance, kInput);
  EXPECT_EQ(in.mediaType, kAudio);
  EXPECT_EQ(in.direction, kInput);
  EXPECT_EQ(in.channelCount, 2);
  EXPECT_EQ(Text16(in.name), u"Main Input");
  EXPECT_EQ(in.busType, kMain);
  EXPECT_EQ(in.flags, 1u);
  const BusInfo out = Info(*instance, kOutput);
  EXPECT_EQ(out.direction, kOutput);
  EXPECT_EQ(out.channelCount, 2);
  EXPECT_EQ(Text16(out.name), u"Output");

  // Index 1 is one past the only audio bus, and there are no event buses at all, so even index 0
  // is refused there.
  BusInfo none{};
  EXPECT_EQ(component->getBusInfo(kAudio, kInput, 1, none), kResultFalse);
  EXPECT_EQ(component->getBusInfo(kEvent, kInput, 0, none), kResultFalse);
  EXPECT_EQ(component->activateBus(kAudio, kOutput, 1, true), kResultFalse);
  EXPECT_EQ(component->activateBus(kEvent, kInput, 0, true), kResultFalse);
  EXPECT_EQ(component->activateBus(kAudio, kInput, 0, true), kResultOk);

  SpeakerArrangement arr = 0;
  ASSERT_EQ(instance->Processor()->getBusArrangement(kInput, 0, arr), kResultOk);
  EXPECT_EQ(arr, SpeakerArr::kStereo);
  // A bus index out of range is refused for arrangements just as it is for bus info.
  EXPECT_EQ(instance->Processor()->getBusArrangement(kOutput, 1, arr), kResultFalse);
  RoutingInfo inRoute{}, outRoute{};
  EXPECT_EQ(component->getRoutingInfo(inRoute, outRoute), kNotImplemented);
  EXPECT_EQ(instance->Processor()->getLatencySamples(), 0u);
  EXPECT_EQ(instance->Processor()->getTailSamples(), 0u);
  EXPECT_EQ(instance->Processor()->setProcessing(true), kNotImplemented);
}

TEST_F(VST3ProcessorTest, BusArrangements)
{
  // The last three columns describe the buses after the call, whatever it answered. A refused pair
  // such as stereo to mono leaves the stereo buses in place. Mono with two inputs is different:
  // the answer is kResultFalse, yet the buses have become mono, with the input named "Input".
  struct Case {
    const char* name;
    SpeakerArrangement in;
    SpeakerArrangement out;
    int32 numIns;
    tresult result;
    const char16* inName;
    int32 inChannels;
    int32 outChannels;
  } const cases[] = {
    {"mono to mono", SpeakerArr::kMono, SpeakerArr::kMono, 1, kResultOk, u"Input", 1, 1},
    {"stereo to stereo", SpeakerArr::kStereo, SpeakerArr::kStereo, 1, kResultOk, u"Main Input", 2, 2},
    {"other stereo pair", SpeakerArr::kStereoSurround, SpeakerArr::kStereoSide, 1, kResultOk, u"Main Input", 2, 2},
    {"stereo to mono", SpeakerArr::kStereo, SpeakerArr::kMono, 1, kResultFalse, u"Main Input", 2, 2},
    {"mono to stereo", SpeakerArr::kMono, SpeakerArr::kStereo, 1, kResultFalse, u"Main Input", 2, 2},
    {"5.1", SpeakerArr::k51, SpeakerArr::k51, 1, kResultFalse, u"Main Input", 2, 2},
    {"mono with two inputs", SpeakerArr::kMono, SpeakerArr::kMono, 2, kResultFalse, u"Input", 1, 1},
  };
  for (const Case& c : cases) {
    // A new instance per case, so each starts from the stereo default that a refusal is measured
    // against.
    auto instance = CreateInitialized();
    // Filled twice so that the case with two inputs reads a real second entry. The others pass a
    // count of 1 and leave it unread.
    SpeakerArrangement ins[2] = {c.in, c.in};
    SpeakerArrangement outs[1] = {c.out};
    EXPECT_EQ(instance->Processor()->setBusArrangements(ins, c.numIns, outs, 1), c.result) << c.name;
    EXPECT_EQ(Text16(Info(*instance, kInput).name), c.inName) << c.name;
    EXPECT_EQ(Info(*instance, kInput).channelCount, c.inChannels) << c.name;
    EXPECT_EQ(Info(*instance, kOutput).channelCount, c.outChannels) << c.name;
    EXPECT_EQ(Text16(Info(*instance, kOutput).name), u"Output") << c.name;
  }
}

TEST_F(VST3ProcessorTest, ArrangementsWithoutBusesAreRefused)
{
  auto instance = CreateInitialized();
  SpeakerArrangement stereo = SpeakerArr::kStereo;
  EXPECT_EQ(instance->Processor()->setBusArrangements(nullptr, 0, &stereo, 1), kResultFalse);
  EXPECT_EQ(instance->Processor()->setBusArrangements(&stereo, 1, nullptr, 0), kResultFalse);
  // The pointer is valid here but the count is 0, so the count alone must be enough for a refusal.
  EXPECT_EQ(instance->Processor()->setBusArrangements(&stereo, 0, &stereo, 1), kResultFalse);
}

TEST_F(VST3ProcessorTest, SampleSizes)
{
  auto instance = CreateInitialized();
  IAudioProcessor* processor = instance->Processor();
  EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultOk);
  EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultOk);
  // The two valid sizes are 0 and 1, so 2 and -1 are the nearest values outside them.
  EXPECT_EQ(processor->canProcessSampleSize(2), kResultFalse);
  EXPECT_EQ(processor->canProcessSampleSize(-1), kResultFalse);
  // Taken as a base because only the difference caused by the set-ups below matters.
  const int resets = Counters().resets;
  ProcessSetup bad{kRealtime, 2, 512, 48000.0};
  EXPECT_EQ(processor->setupProcessing(bad), kResultFalse);
  // A refused set-up must return before it touches the core, or a bad call would wipe the running
  // state. The accepted one resets it exactly once.
  EXPECT_EQ(Counters().resets, resets);
  ProcessSetup good{kRealtime, kSample64, 512, 48000.0};
  EXPECT_EQ(processor->setupProcessing(good), kResultOk);
  EXPECT_EQ(Counters().resets, resets + 1);
}

TEST_F(VST3ProcessorTest, SampleRatesThatAreNotPositiveNumbersAreRefused)
{
  auto instance = CreateInitialized();
  const int resets = Counters().resets;
  // NaN and infinity need their own check: a plain test for rate <= 0 is false for both and would
  // let them through. The answer is kInvalidArgument here, unlike the kResultFalse for a bad
  // sample size.
  for (double rate : {0.0, -44100.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    ProcessSetup setup{kRealtime, kSample32, 512, rate};
    EXPECT_EQ(instance->Processor()->setupProcessing(setup), kInvalidArgument) << rate;
  }
  EXPECT_EQ(Counters().resets, resets);
}

TEST_F(VST3ProcessorTest, HostBypassCopiesInputWithoutTheCore)
{
  auto instance = Prepared();
  HostAudioBlock<float> block(256, {2}, {2});
  block.FillInputsWithNoise(7);
  HostParameterChanges on;
  // Bypass is a switch: 0.7 is stored as 1.0, and 0.3 further down as 0.0.
  on.Add(kBypassId, {{0, 0.7}});
  const int blocks = Counters().processBlocks;
  ASSERT_EQ(instance->Process(block.Data(&on)), kResultOk);
  // The switch arrived with this very block and already kept it from the core, so parameter
  // changes are taken before the audio.
  EXPECT_EQ(Counters().processBlocks, blocks);
  EXPECT_EQ(block.Out(0).Channel(0), block.In(0).Channel(0));
  EXPECT_EQ(block.Out(0).Channel(1), block.In(0).Channel(1));
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(kBypassId), 1.0);

  HostParameterChanges off;
  off.Add(kBypassId, {{0, 0.3}});
  ASSERT_EQ(instance->Process(block.Data(&off)), kResultOk);
  // Switching off takes effect within its own block as well, which the core processes again.
  EXPECT_EQ(Counters().processBlocks, blocks + 1);
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(kBypassId), 0.0);

  // A new processing set-up keeps the bypass, so a project saved bypassed stays bypassed.
  ASSERT_EQ(SetThroughProcess(*instance, kBypassId, 1.0), kResultOk);
  ProcessSetup setup{kRealtime, kSample32, 512, 44100.0};
  ASSERT_EQ(instance->Processor()->setupProcessing(setup), kResultOk);
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(kBypassId), 1.0);
}

TEST_F(VST3ProcessorTest, OnlyTheLastPointOfAQueueIsAppliedOnceBeforeTheAudio)
{
  auto instance = Prepared();
  HostAudioBlock<float> block(64, {2}, {2});
  HostParameterChanges changes;
  // The second point lies at sample 40 of 64, but its 0.9 is applied for the whole block. The 0.2
  // is never applied, which is why the count is 1 and not 2.
  changes.Add(2, {{0, 0.2}, {40, 0.9}});
  ASSERT_EQ(instance->Process(block.Data(&changes)), kResultOk);
  EXPECT_EQ(Counters().applied[2], 1);
  EXPECT_EQ(AppliedTotal(), 1);
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(2), 0.9);
  EXPECT_TRUE(changes.QueuesReleased());
}

TEST_F(VST3ProcessorTest, PresetChangeRestoresTheDefaultPresetOnlyForItsIndex)
{
  auto instance = Prepared();
  // Moves parameter 4 off its default of 0.5, so that a restored preset can be told from an
  // ignored one.
  ASSERT_EQ(SetThroughProcess(*instance, 4, 0.9), kResultOk);
  int before = AppliedTotal();
  // 1.0 does not select the default preset, so nothing is applied and the edited value survives.
  ASSERT_EQ(SetThroughProcess(*instance, kPresetId, 1.0), kResultOk);
  EXPECT_EQ(AppliedTotal(), before);
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(4), 0.9);

  before = AppliedTotal();
  ASSERT_EQ(SetThroughProcess(*instance, kPresetId, 0.0), kResultOk);
  // All 16 parameters are applied again, including the 15 that already had their default values.
  EXPECT_EQ(AppliedTotal() - before, kNumCoreParams);
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(4), 0.5);

  // Unlike core parameters, a preset value out of range is not clamped. If -0.5 became 0.0 it
  // would select the default preset and overwrite the user's settings, and the count would rise by
  // 16.
  for (double odd : {-0.5, 1e300, std::nan("")}) {
    before = AppliedTotal();
    EXPECT_EQ(SetThroughProcess(*instance, kPresetId, odd), kResultOk) << odd;
    EXPECT_EQ(AppliedTotal(), before) << odd;
  }
}

TEST_F(VST3ProcessorTest, MonoHostGetsOnlyTheFirstOutputChannel)
{
  auto instance = CreateInitialized();
  SpeakerArrangement mono = SpeakerArr::kMono;
  // Comes before Prepare, which activates the buses. In the other order the new mono buses would
  // be inactive and the output would stay unwritten.
  ASSERT_EQ(instance->Processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
  ASSERT_EQ(instance->Prepare(44100.0, 512), kResultOk);
  // One announced channel per bus, with a spare buffer behind it that must stay as it is.
  HostAudioBlock<float> block(128, {1}, {1}, 1);
  block.FillInputsWithNoise(3);
  // The marker also goes into the spare buffer, so a core that writes its second channel past the
  // announced one is caught.
  block.FillOutputs(kUntouched);
  ASSERT_EQ(instance->Process(block.Data()), kResultOk);
  EXPECT_NE(block.Out(0).Channel(0), std::vector<float>(128, kUntouched));
  EXPECT_EQ(block.Out(0).Channel(1), std::vector<float>(128, kUntouched));
}

TEST_F(VST3ProcessorTest, InactiveOutputBusIsLeftUnwritten)
{
  auto instance = CreateInitialized();
  // The last argument leaves the output bus inactive. Processing still answers kResultOk, but both
  // channels must keep the marker.
  ASSERT_EQ(instance->Prepare(44100.0, 512, kSample32, false), kResultOk);
  HostAudioBlock<float> block(128, {2}, {2});
  block.FillInputsWithNoise(5);
  block.FillOutputs(kUntouched);
  ASSERT_EQ(instance->Process(block.Data()), kResultOk);
  EXPECT_EQ(block.Out(0).Channel(0), std::vector<float>(128, kUntouched));
  EXPECT_EQ(block.Out(0).Channel(1), std::vector<float>(128, kUntouched));

  // Replaced buses start inactive too.
  auto mono = CreateInitialized();
  SpeakerArrangement m = SpeakerArr::kMono;
  ASSERT_EQ(mono->Processor()->setBusArrangements(&m, 1, &m, 1), kResultOk);
  // Set up directly and not through Prepare, so that nothing activates the buses the arrangement
  // has just replaced.
  ProcessSetup setup{kRealtime, kSample32, 512, 44100.0};
  ASSERT_EQ(mono->Processor()->setupProcessing(setup), kResultOk);
  HostAudioBlock<float> monoBlock(128, {1}, {1});
  monoBlock.FillOutputs(kUntouched);
  ASSERT_EQ(mono->Process(monoBlock.Data()), kResultOk);
  EXPECT_EQ(monoBlock.Out(0).Channel(0), std::vector<float>(128, kUntouched));
}

TEST_F(VST3ProcessorTest, SixtyFourBitBlocksUseTheHostBuffers)
{
  // The sample size of the set-up and the type of the block must match, since it decides which of
  // the two buffer pointer arrays the processor reads.
  auto instance = Prepared(512, kSample64);
  HostAudioBlock<double> block(200, {2}, {2});
  block.FillInputsWithNoise(11);
  block.FillOutputs(kUntouched);
  ASSERT_EQ(instance->Process(block.Data()), kResultOk);
  // The block is shorter than the maximum, so the core sees it as one.
  EXPECT_EQ(Counters().processBlocks, 1);
  for (int c = 0; c < 2; ++c)
    for (double s : block.Out(0).Channel(c)) ASSERT_TRUE(std::isfinite(s) && s != kUntouched);

  ASSERT_EQ(SetThroughProcess(*instance, kBypassId, 1.0), kResultOk);
  // The same block again: its outputs still hold the processed audio, so matching the inputs
  // exactly shows that bypass copied them over.
  ASSERT_EQ(instance->Process(block.Data()), kResultOk);
  EXPECT_EQ(block.Out(0).Channel(0), block.In(0).Channel(0));
  EXPECT_EQ(block.Out(0).Channel(1), block.In(0).Channel(1));
}

TEST_F(VST3ProcessorTest, WrittenOutputIsNotMarkedSilent)
{
  auto instance = Prepared();
  HostAudioBlock<float> block(64, {2}, {2});
  // One bit per channel, so 3 claims that both are silent. If the flags were left standing, a host
  // could skip the audio just written.
  block.Out(0).Buffers().silenceFlags = 3;
  ASSERT_EQ(instance->Process(block.Data()), kResultOk);
  EXPECT_EQ(block.OutBuffersSeen(0).silenceFlags, 0u);
}

TEST_F(VST3ProcessorTest, SetActiveAnswersOk)
{
  auto instance = Prepared();
  // Switching off and on again after preparing must both succeed, as hosts do this between runs
  // without a new set-up.
  EXPECT_EQ(instance->Component()->setActive(false), kResultOk);
  EXPECT_EQ(instance->Component()->setActive(true), kResultOk);
}

} // namespace
} // namespace vst3test
