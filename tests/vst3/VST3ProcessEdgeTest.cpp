// Blocks hosts send that the format allows but that stress the processor: flushes without
// audio, empty or missing buses, blocks longer than announced, foreign threads, and queues
// for identifiers that name nothing.

#include <cmath>
#include <thread>
#include <vector>

#include "tests/vst3/VST3HostTest.h"
#include "tests/vst3/VST3TestBlocks.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostAudioBlock;
using vst3host::HostParameterChanges;

// A marker for output that nobody wrote: far above normal sample levels, and exact in binary, so
// it can be compared with ==.
constexpr float kUntouched = 1234.5f;

class VST3ProcessEdgeTest : public VST3ProbeTest {
protected:
  // Apply counts are zero when this returns, because the probe fixture's CreateInitialized clears
  // them after initialising. A test can therefore compare them with absolute numbers.
  std::unique_ptr<vst3host::PluginInstance> Prepared(int32 maxBlock = 512)
  {
    auto instance = CreateInitialized();
    EXPECT_EQ(instance->Prepare(48000.0, maxBlock), kResultOk);
    return instance;
  }
};

TEST_F(VST3ProcessEdgeTest, FlushWithoutSamplesOrBuffersAppliesParameters)
{
  auto instance = Prepared();
  HostParameterChanges changes;
  changes.Add(3, {{0, 0.8}});
  ASSERT_EQ(Flush(*instance, changes), kResultOk);
  EXPECT_EQ(Counters().applied[3], 1);
  // The parameter arrived although the core was given no audio to process.
  EXPECT_EQ(Counters().processBlocks, 0);
  EXPECT_NEAR(instance->Controller()->getParamNormalized(3), 0.8, 1e-12);
}

TEST_F(VST3ProcessEdgeTest, FlushWithoutParameterChanges)
{
  auto instance = Prepared();
  // All zero: no samples, no buses and no parameter changes, so each pointer the processor might
  // follow is null.
  ProcessData data{};
  EXPECT_EQ(instance->Process(data), kResultOk);
  // A negative length must be taken like an empty block and not reach the core as a sample count.
  data.numSamples = -5;
  EXPECT_EQ(instance->Process(data), kResultOk);
  EXPECT_EQ(Counters().processBlocks, 0);
}

TEST_F(VST3ProcessEdgeTest, BusesWithoutChannelsOrPointers)
{
  struct Case {
    const char* name;
    int inChannels;
    int outChannels;
    bool dropPointers;
  } const cases[] = {
    {"no channels", 0, 0, false},
    {"no input channels", 0, 2, false},
    {"channel counts without pointer arrays", 2, 2, true},
  };
  for (const Case& c : cases) {
    // A new instance for each case, so that one odd block cannot affect the next.
    auto instance = Prepared();
    HostAudioBlock<float> block(64, {c.inChannels}, {c.outChannels});
    if (c.dropPointers) {
      block.In(0).DropPointers();
      block.Out(0).DropPointers();
    }
    block.FillOutputs(kUntouched);
    EXPECT_EQ(instance->Process(block.Data()), kResultOk) << c.name;
    // Without channel pointers there is nothing the plug-in could have written, so that case only
    // has to return kResultOk. With no output channels the loop does not run.
    for (int ch = 0; ch < c.outChannels && !c.dropPointers; ++ch)
      for (float s : block.Out(0).Channel(ch)) ASSERT_TRUE(std::isfinite(s) && s != kUntouched) << c.name;
  }
}

TEST_F(VST3ProcessEdgeTest, BusCountsWithoutBusArrays)
{
  auto instance = Prepared();
  ProcessData data{};
  data.symbolicSampleSize = kSample32;
  data.numSamples = 64;
  data.numInputs = 1;
  data.numOutputs = 1;
  // One bus is announced each way but both arrays are null. The core still runs once over the 64
  // samples, so its state moves on as with a normal block.
  EXPECT_EQ(instance->Process(data), kResultOk);
  EXPECT_EQ(Counters().processBlocks, 1);
}

TEST_F(VST3ProcessEdgeTest, NullChannelPointersReadSilenceAndAreNotWritten)
{
  auto instance = Prepared();
  HostAudioBlock<float> block(64, {2}, {2});
  block.FillInputsWithNoise(4);
  block.FillOutputs(kUntouched);
  ProcessData& data = block.Data();
  // Channel 1 keeps its pointer on both sides, so the test can tell that one missing channel does
  // not stop the other from being written.
  float* const keptOut = data.outputs[0].channelBuffers32[1];
  data.inputs[0].channelBuffers32[0] = nullptr;
  data.outputs[0].channelBuffers32[0] = nullptr;
  ASSERT_EQ(instance->Process(data), kResultOk);
  // Puts the block's own buffer back, so that the host data is whole again before the outputs are
  // compared.
  data.outputs[0].channelBuffers32[0] = block.Out(0).Channel(0).data();
  EXPECT_EQ(block.Out(0).Channel(0), std::vector<float>(64, kUntouched));
  EXPECT_NE(std::vector<float>(keptOut, keptOut + 64), std::vector<float>(64, kUntouched));
}

TEST_F(VST3ProcessEdgeTest, WiderBusesThanTheCoreKeepTheirExtraChannels)
{
  auto instance = Prepared();
  // Four channels each way on a core that has two: channels 0 and 1 are its own, while 2 and 3
  // must keep the marker.
  HostAudioBlock<float> block(64, {4}, {4});
  block.FillInputsWithNoise(2);
  block.FillOutputs(kUntouched);
  ASSERT_EQ(instance->Process(block.Data()), kResultOk);
  EXPECT_NE(block.Out(0).Channel(1), std::vector<float>(64, kUntouched));
  EXPECT_EQ(block.Out(0).Channel(2), std::vector<float>(64, kUntouched));
  EXPECT_EQ(block.Out(0).Channel(3), std::vector<float>(64, kUntouched));
}

TEST_F(VST3ProcessEdgeTest, BlockLongerThanTheMaximumIsProcessedInSlices)
{
  constexpr int kMax = 256;
  constexpr int kLong = 1000;
  // Both instances start from the same state. One gets the long block whole, the other gets it
  // already cut at the maximum, and their outputs must agree.
  auto sliced = Prepared(kMax);
  auto stepwise = Prepared(kMax);
  HostAudioBlock<float> whole(kLong, {2}, {2});
  whole.FillInputsWithNoise(9);
  ASSERT_EQ(sliced->Process(whole.Data()), kResultOk);
  // Rounds up: (1000 + 255) / 256 is 4 slices. The counter is shared by all instances of the
  // module, so it is read before the second instance processes anything.
  EXPECT_EQ(Counters().processBlocks, (kLong + kMax - 1) / kMax);

  for (int offset = 0; offset < kLong; offset += kMax) {
    // Three parts of 256 samples and a last one of 1000 - 768 = 232.
    const int n = std::min(kMax, kLong - offset);
    HostAudioBlock<float> part(n, {2}, {2});
    for (int c = 0; c < 2; ++c)
      std::copy_n(whole.In(0).Channel(c).begin() + offset, n, part.In(0).Channel(c).begin());
    ASSERT_EQ(stepwise->Process(part.Data()), kResultOk);
    // Compared exactly, not within a tolerance: slicing must carry the state over each boundary
    // just as separate calls do, and must cut at the same places.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(whole.Out(0).Channel(c)[static_cast<size_t>(offset + i)], part.Out(0).Channel(c)[static_cast<size_t>(i)])
          << "channel " << c << " sample " << offset + i;
  }
}

TEST_F(VST3ProcessEdgeTest, ProcessFromThreadsOtherThanTheOneThatSetUp)
{
  auto first = Prepared();
  auto second = Prepared();
  // Results go out through references and are checked on the main thread after the joins. A single
  // failed block or non-finite sample in channel 0 spoils the result for good, since later blocks
  // never set it back.
  auto run = [](vst3host::PluginInstance& instance, unsigned seed, tresult& result, bool& finite) {
    HostAudioBlock<float> block(512, {2}, {2});
    result = kResultOk;
    finite = true;
    for (int i = 0; i < 8; ++i) {
      block.FillInputsWithNoise(seed + static_cast<unsigned>(i));
      HostParameterChanges changes;
      changes.Add(4, {{0, 0.1 * i}});
      if (instance.Process(block.Data(&changes)) != kResultOk) result = kResultFalse;
      for (float s : block.Out(0).Channel(0)) finite = finite && std::isfinite(s);
    }
  };
  tresult r1 = kResultFalse, r2 = kResultFalse;
  bool f1 = false, f2 = false;
  // std::thread copies its arguments, so the instances and results need std::ref to reach the
  // originals.
  std::thread t1(run, std::ref(*first), 100u, std::ref(r1), std::ref(f1));
  std::thread t2(run, std::ref(*second), 200u, std::ref(r2), std::ref(f2));
  t1.join();
  t2.join();
  EXPECT_EQ(r1, kResultOk);
  EXPECT_EQ(r2, kResultOk);
  EXPECT_TRUE(f1 && f2);
  // Two instances with 8 blocks each, none longer than the prepared maximum of 512, so no block is
  // sliced.
  EXPECT_EQ(Counters().processBlocks, 16);
}

TEST_F(VST3ProcessEdgeTest, QueuesThatNameNothingOrCannotBeReadAreSkipped)
{
  auto instance = Prepared();
  HostParameterChanges changes;
  // Core parameters take the identifiers 0 to 15, which makes 16 the first that names nothing.
  changes.Add(16, {{0, 0.5}});
  changes.Add(0x7FFFFFFF, {{0, 0.5}});
  changes.Add(FourCC("abcd"), {{0, 0.5}});
  changes.AddNullQueue();
  // Identifier 2 does exist, so only the failed read keeps 0.9 from being applied; its value stays
  // at the default 0.5. The queue after it also names a real parameter but has no points.
  changes.Add(2, {{0, 0.9}}).MakeUnreadable();
  changes.Add(3, {});
  HostAudioBlock<float> block(32, {2}, {2});
  ASSERT_EQ(instance->Process(block.Data(&changes)), kResultOk);
  EXPECT_EQ(AppliedTotal(), 0);
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(2), 0.5);
  // Skipping every queue must not cost the block its audio.
  EXPECT_EQ(Counters().processBlocks, 1);
}

TEST_F(VST3ProcessEdgeTest, QueueValuesOutsideTheUnitRange)
{
  auto instance = Prepared();
  struct Case {
    double sent;
    double stored;
  } const cases[] = {{1.7, 1.0}, {-0.3, 0.0}, {0.25, 0.25}};
  // The order matters: 0.25 comes last because it is the value the NaN below has to leave in
  // place.
  for (const Case& c : cases) {
    ASSERT_EQ(SetThroughProcess(*instance, 12, c.sent), kResultOk);
    EXPECT_NEAR(instance->Controller()->getParamNormalized(12), c.stored, 1e-12) << c.sent;
  }
  // NaN cannot be clamped into the range like 1.7 or -0.3, so the change is dropped and the
  // earlier value stays.
  ASSERT_EQ(SetThroughProcess(*instance, 12, std::nan("")), kResultOk);
  EXPECT_NEAR(instance->Controller()->getParamNormalized(12), 0.25, 1e-12);
}

} // namespace
} // namespace vst3test
