// Hosts that misbehave, through the bundle: blocks of every shape, shared channel buffers,
// samples that are no numbers, calls out of their usual order and streams that report sizes
// no read can have. Every process call here runs with allocation forbidden.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/hosts/vst3/HostStream.h"
#include "tests/support/ForbidAllocation.h"
#include "tests/vst3/VST3HostTest.h"
#include "tests/vst3/VST3TestBlocks.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using AllocationTrap::AllocatesNothing;
using vst3host::HostAudioBlock;
using vst3host::HostParameterChanges;
using vst3host::HostStream;

// Scans the channel buffers to their end, whatever numSamples the call had, so samples the process
// call left alone count too.
template <class Sample>
bool AllFinite(HostAudioBlock<Sample>& block, int bus = 0)
{
  for (int c = 0; c < block.Out(bus).NBuffers(); ++c)
    for (Sample s : block.Out(bus).Channel(c))
      if (!std::isfinite(s)) return false;
  return true;
}

// A stream whose every read answers kResultOk with the byte count it was built with, whatever
// it delivered: more than asked for, a negative count, or nothing at all, forever.
class LyingStream : public vst3host::HostObject<IBStream> {
public:
  explicit LyingStream(int32 claimed) : mClaimed(claimed) {}
  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    ++reads;
    // Fills what the caller asked for and no more, so only the count lies and the caller's buffer
    // is never overrun. Eight of these bytes read as a double are about 32.5, a finite number.
    if (buffer && numBytes > 0) std::memset(buffer, 0x40, static_cast<size_t>(numBytes));
    if (numBytesRead) *numBytesRead = mClaimed;
    return kResultOk;
  }
  tresult PLUGIN_API write(void*, int32, int32* numBytesWritten) override
  {
    if (numBytesWritten) *numBytesWritten = mClaimed;
    return kResultOk;
  }
  tresult PLUGIN_API seek(int64, int32, int64*) override { return kResultFalse; }
  tresult PLUGIN_API tell(int64* pos) override
  {
    if (pos) *pos = 0;
    return kResultOk;
  }
  // Counts the calls to read, so a test can tell that a read loop gave up.
  int reads = 0;

private:
  int32 mClaimed;
};

class VST3RoughHostTest : public VST3ProbeTest {
protected:
  // Gives the caller its own instance with the settings below loaded. Tests that compare two
  // instances rely on both getting equal settings here, since their outputs must match sample for
  // sample.
  std::unique_ptr<vst3host::PluginInstance> Prepared(int32 sampleSize = kSample32, int32 maxBlock = 512)
  {
    auto instance = CreateInitialized();
    EXPECT_EQ(instance->Prepare(48000.0, maxBlock, sampleSize), kResultOk);
    // Every filter away from neutral.
    HostParameterChanges changes;
    const std::pair<ParamID, double> settings[] = {{0, 0.4}, {1, 0.6}, {2, 0.8}, {3, 0.3}, {4, 0.2},
                                                   {5, 0.7}, {6, 0.9}, {7, 0.75}, {8, 0.35}, {12, 0.55}};
    // The values are normalized, as VST3 queues carry them, and take effect from sample 0.
    // Parameters not in the list keep what they had.
    for (const auto& [id, value] : settings) changes.Add(id, {{0, value}});
    EXPECT_EQ(Flush(*instance, changes), kResultOk);
    return instance;
  }
  // A clean block, one with the bad value in each channel, then a clean one again: true when
  // the last one comes out finite.
  template <class Sample>
  bool RecoversAfter(vst3host::PluginInstance& instance, double value)
  {
    constexpr int kFrames = 512;
    EXPECT_EQ(SetThroughProcess(instance, 14, 1.0), kResultOk);
    // All three passes share this block, so after the loop its outputs hold the last pass alone.
    HostAudioBlock<Sample> block(kFrames, {2}, {2});
    for (int pass = 0; pass < 3; ++pass) {
      // Refilling also wipes the bad samples that pass 1 wrote into the inputs. Without it the
      // last pass would not be clean.
      block.FillInputsWithNoise(5);
      if (pass == 1) {
        // Channel 0 has 411 good samples after its bad one. In channel 1 the bad sample is the
        // last of the block, so nothing follows it before the next call.
        block.In(0).Channel(0)[100] = static_cast<Sample>(value);
        block.In(0).Channel(1)[kFrames - 1] = static_cast<Sample>(value);
      }
      EXPECT_EQ(ProcessTrapped(instance, block.Data()), kResultOk);
    }
    return AllFinite(block);
  }
  // One process call of data already built, which must allocate nothing.
  tresult ProcessTrapped(vst3host::PluginInstance& instance, ProcessData& data)
  {
    tresult result = kResultFalse;
    // The lambda holds the process call alone, so the failure text is built outside the trap. An
    // allocation is recorded as a failure, and the caller still gets the result code.
    EXPECT_TRUE(AllocatesNothing([&] { result = instance.Process(data); })) << data.numSamples << " samples";
    return result;
  }
};
} // namespace

TEST_F(VST3RoughHostTest, TheTrapSeesTheModulesAllocations)
{
  auto instance = Prepared();
  // Saving writes the parameter block into a buffer inside the module first.
  LyingStream sink(8);
  // The control for the trapped process calls: if the trap missed allocations inside the module,
  // their checks would pass without proving anything.
  EXPECT_FALSE(AllocatesNothing([&] { instance->Controller()->getState(&sink); }));
}

TEST_F(VST3RoughHostTest, ProcessCallsOfEveryShapeAllocateNothing)
{
  constexpr int kMax = 70000;
  for (const int32 sampleSize : {kSample32, kSample64}) {
    // The sample size is given at set-up, so each size needs its own instance. That instance then
    // takes all the counts in turn, still prepared for blocks of 512.
    auto instance = Prepared(sampleSize);
    for (const double bypass : {0.0, 1.0}) {
      ASSERT_EQ(SetThroughProcess(*instance, kBypassId, bypass), kResultOk);
      // No samples, a negative count, a single sample, both sides of the prepared 512, and two
      // counts far above it.
      for (const int n : {0, -3, 1, 511, 512, 513, 5000, kMax}) {
        SCOPED_TRACE(testing::Message() << n << " samples, " << (sampleSize == kSample32 ? 32 : 64) << " bits");
        HostParameterChanges changes;
        // The second point sits on the last sample, 512 for n = 513. For 0, -3 and 1 the max makes
        // it 0, so both points share one offset.
        changes.Add(2, {{0, 0.1}, {std::max(n - 1, 0), 0.9}});
        changes.Add(kBypassId, {{0, bypass}});
        if (sampleSize == kSample32) {
          // One sample is allotted even for 0 and -3, so the channels have storage. The count
          // under test goes into numSamples afterwards.
          HostAudioBlock<float> block(std::max(n, 1), {2}, {2});
          block.FillInputsWithNoise(3);
          ProcessData& data = block.Data(&changes);
          data.numSamples = n;
          EXPECT_EQ(ProcessTrapped(*instance, data), kResultOk);
          EXPECT_TRUE(AllFinite(block));
          block.In(0).DropPointers();
          block.Out(0).DropPointers();
          ProcessData& noPointers = block.Data();
          noPointers.numSamples = n;
          // With the channel pointers dropped the result code is left open. The call has to return
          // and allocate nothing.
          ProcessTrapped(*instance, noPointers);
        } else {
          HostAudioBlock<double> block(std::max(n, 1), {2}, {2});
          block.FillInputsWithNoise(3);
          ProcessData& data = block.Data(&changes);
          data.numSamples = n;
          EXPECT_EQ(ProcessTrapped(*instance, data), kResultOk);
          EXPECT_TRUE(AllFinite(block));
          HostAudioBlock<double> noBuses(std::max(n, 1), {}, {});
          ProcessData& empty = noBuses.Data(&changes);
          empty.numSamples = n;
          ProcessTrapped(*instance, empty);
        }
      }
    }
  }
}

TEST_F(VST3RoughHostTest, SharedChannelBuffersGiveTheSeparateBuffersResult)
{
  constexpr int kFrames = 700;
  // Filters carry state from block to block, so each side of a comparison gets a fresh instance.
  // Reusing one would compare different histories.
  auto shared = Prepared(), inPlace = Prepared(), reference = Prepared(), referenceForShared = Prepared();

  // Both inputs one buffer.
  HostAudioBlock<float> block(kFrames, {2}, {2}), copies(kFrames, {2}, {2});
  block.FillInputsWithNoise(11);
  copies.In(0).Channel(0) = copies.In(0).Channel(1) = block.In(0).Channel(0);
  ProcessData& data = block.Data();
  float* sameInput[] = {block.In(0).Channel(0).data(), block.In(0).Channel(0).data()};
  data.inputs[0].channelBuffers32 = sameInput;
  ASSERT_EQ(ProcessTrapped(*shared, data), kResultOk);
  ASSERT_EQ(ProcessTrapped(*referenceForShared, copies.Data()), kResultOk);
  EXPECT_EQ(block.Out(0).Channel(0), copies.Out(0).Channel(0));
  EXPECT_EQ(block.Out(0).Channel(1), copies.Out(0).Channel(1));

  // In place: each output is its own input's buffer.
  HostAudioBlock<float> io(kFrames, {2}, {2}), separate(kFrames, {2}, {2});
  io.FillInputsWithNoise(12);
  // The same argument as for io, because the comparison below needs identical noise in both
  // blocks.
  separate.FillInputsWithNoise(12);
  ProcessData& ioData = io.Data();
  float* inPlaceBuffers[] = {io.In(0).Channel(0).data(), io.In(0).Channel(1).data()};
  ioData.outputs[0].channelBuffers32 = inPlaceBuffers;
  ASSERT_EQ(ProcessTrapped(*inPlace, ioData), kResultOk);
  ASSERT_EQ(ProcessTrapped(*reference, separate.Data()), kResultOk);
  // The output was written over io's inputs, so the result is read from there. Equality is exact,
  // which would show an input sample overwritten before it was used.
  EXPECT_EQ(io.In(0).Channel(0), separate.Out(0).Channel(0));
  EXPECT_EQ(io.In(0).Channel(1), separate.Out(0).Channel(1));

  // Both outputs one buffer: one channel's audio, finite.
  ProcessData& again = block.Data();
  float* sameOutput[] = {block.Out(0).Channel(0).data(), block.Out(0).Channel(0).data()};
  again.outputs[0].channelBuffers32 = sameOutput;
  ASSERT_EQ(ProcessTrapped(*shared, again), kResultOk);
  EXPECT_TRUE(AllFinite(block));
}

TEST_F(VST3RoughHostTest, OutputRecoversWithinOneBlockAfterNonFiniteInput)
{
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL};
  for (const double value : bad) {
    SCOPED_TRACE(value);
    // Fresh instances for each value, so a NaN left in a filter by one case cannot spoil the next.
    auto instance32 = Prepared(kSample32);
    auto instance64 = Prepared(kSample64);
    EXPECT_TRUE(RecoversAfter<float>(*instance32, value));
    EXPECT_TRUE(RecoversAfter<double>(*instance64, value));
  }
}

TEST_F(VST3RoughHostTest, CallsOutOfTheUsualOrderAreAnswered)
{
  // Terminated without ever being initialised; state and processing before set-up.
  {
    auto instance = Create();
    ASSERT_TRUE(instance->Valid());
    EXPECT_EQ(instance->Component()->terminate(), kResultOk);
    // 132 bytes are a full state: 16 values of 8 bytes and a 4-byte bypass flag. Whether it is
    // accepted this early is left open.
    HostStream stream(std::vector<uint8_t>(132, 0));
    instance->Controller()->setState(&stream);
    HostAudioBlock<float> block(256, {2}, {2});
    block.FillInputsWithNoise(1);
    ProcessTrapped(*instance, block.Data());
    EXPECT_TRUE(AllFinite(block));
  }
  // Initialised, then processing before setupProcessing and before setActive.
  {
    auto instance = CreateInitialized();
    HostAudioBlock<float> block(256, {2}, {2});
    block.FillInputsWithNoise(2);
    ProcessTrapped(*instance, block.Data());
    EXPECT_TRUE(AllFinite(block));
    EXPECT_EQ(instance->Component()->setActive(true), kResultOk);
    EXPECT_EQ(instance->Component()->setActive(true), kResultOk);
    // This set-up announces at most 128 samples, and the block processed next has 256.
    ProcessSetup setup{kRealtime, kSample32, 128, 44100.0};
    EXPECT_EQ(instance->Processor()->setupProcessing(setup), kResultOk) << "set up while active";
    ProcessTrapped(*instance, block.Data());
    EXPECT_TRUE(AllFinite(block));
    EXPECT_EQ(instance->Component()->setActive(false), kResultOk);
    EXPECT_EQ(instance->Component()->setActive(false), kResultOk);
  }
  // The view told twice that it is removed, and outliving its instance.
  {
    auto instance = CreateInitialized();
    vst3host::HostRef<IPlugView> view(instance->Controller()->createView("editor"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->removed(), kResultOk);
    // The view is still held when its instance goes, so the calls below must work without it. The
    // size it reports is not checked.
    instance.reset();
    ViewRect rect{};
    view->getSize(&rect);
    EXPECT_EQ(view->removed(), kResultOk);
  }
}

TEST_F(VST3RoughHostTest, StreamsReportingImpossibleByteCountsGiveADefinedAnswer)
{
  auto instance = Prepared();
  IEditController& controller = *instance->Controller();
  // More than was asked for, negative counts, and no progress at all. A reader that added these to
  // its position unchecked could leave its buffer or never finish.
  for (const int32 claimed : {INT_MAX, 1000, -1, INT_MIN, 0}) {
    LyingStream stream(claimed);
    const tresult read = controller.setState(&stream);
    EXPECT_TRUE(read == kResultOk || read == kResultFalse) << claimed;
    // Even one byte at a time, a 132-byte state takes 132 reads, so the bound is loose.
    EXPECT_LT(stream.reads, 1000) << claimed << ": the read ends";
    // The values stay inside their ranges whatever was read.
    for (ParamID id = 0; id < static_cast<ParamID>(kNumCoreParams); ++id) {
      const double v = controller.getParamNormalized(id);
      // A NaN fails both comparisons, so it is caught here too.
      EXPECT_TRUE(v >= 0.0 && v <= 1.0) << claimed << " " << id;
    }
    LyingStream sink(claimed);
    const tresult written = controller.getState(&sink);
    EXPECT_TRUE(written == kResultOk || written == kResultFalse) << claimed;
  }
  // A stream that delivers nothing keeps every value.
  HostStream before;
  // The instance holds whatever the lying streams left in it, so two saves are compared instead of
  // fixed values.
  ASSERT_EQ(controller.getState(&before), kResultOk);
  HostStream empty;
  EXPECT_EQ(controller.setState(&empty), kResultFalse);
  HostStream after;
  ASSERT_EQ(controller.getState(&after), kResultOk);
  EXPECT_EQ(after.Bytes(), before.Bytes());
}

TEST_F(VST3RoughHostTest, BlockSizesNoBlockCanHaveAreSetUpWithoutHarm)
{
  auto instance = Prepared();
  for (const int32 maxBlock : {-1, 0, INT_MIN, INT_MAX}) {
    // VST3 has processing set up while the component is inactive, so each round switches off, sets
    // up and switches on again.
    ASSERT_EQ(instance->Component()->setActive(false), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, maxBlock, 48000.0};
    EXPECT_EQ(instance->Processor()->setupProcessing(setup), kResultOk) << maxBlock;
    ASSERT_EQ(instance->Component()->setActive(true), kResultOk);
    // 3000 samples exceed three of the four sizes. The fourth, taken literally, would need about 8
    // GB for one float channel.
    HostAudioBlock<float> block(3000, {2}, {2});
    block.FillInputsWithNoise(4);
    EXPECT_EQ(ProcessTrapped(*instance, block.Data()), kResultOk) << maxBlock;
    EXPECT_TRUE(AllFinite(block)) << maxBlock;
  }
}

} // namespace vst3test
