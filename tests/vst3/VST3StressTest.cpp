// One instance of the bundle driven from five threads at once: an audio thread processing
// blocks with parameter queues (allocating nothing), the controller's value calls, the editor's
// edits, the state saved and loaded, and the processing set up again at other rates. The work
// is counted, not timed. Afterwards the state read is the last one written. Run under
// ThreadSanitizer in CI.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <thread>
#include <vector>

#include "tests/support/StressStates.h"
#include "tests/hosts/vst3/HostStream.h"
#include "tests/support/ForbidAllocation.h"
#include "tests/vst3/VST3HostTest.h"
#include "tests/vst3/VST3TestBlocks.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostAudioBlock;
using vst3host::HostParameterChanges;
using vst3host::HostStream;

constexpr int kFrames = 256;
// Parameters below this index belong to the audio, controller and editor threads, the others
// only to the state thread, which can therefore tell a lost or torn load.
using StressStates::kSharedParams;

using StressStates::kLastState;
using StressStates::kStates;

std::vector<uint8_t> State(const std::vector<double>& values, uint32_t bypass)
{
  std::vector<uint8_t> bytes;
  for (double v : values) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(bypass >> (8 * i)));
  return bytes;
}

std::vector<uint8_t> Saved(IEditController& controller)
{
  HostStream stream;
  return controller.getState(&stream) == kResultOk ? stream.Bytes() : std::vector<uint8_t>{};
}

// Bytes of the parameters the state thread owns, and the bypass flag after them.
bool OwnPartIs(const std::vector<uint8_t>& saved, const std::vector<uint8_t>& written)
{
  return saved.size() == written.size() && std::equal(saved.begin() + 8 * kSharedParams, saved.end(),
                                                      written.begin() + 8 * kSharedParams);
}

using VST3StressTest = VST3ProbeTest;
} // namespace

TEST_F(VST3StressTest, AudioControllerEditorStateAndSetUpAtOnce)
{
  auto instance = CreateInitialized();
  ASSERT_TRUE(instance->Valid());
  ASSERT_EQ(instance->Prepare(48000.0, 512), kResultOk);
  IEditController& controller = *instance->Controller();

  std::atomic<bool> stop{false};
  std::atomic<bool> calm{false};
  std::atomic<bool> calmSeen{false};
  std::atomic<int> blocks{0};
  std::atomic<bool> finite{true};
  std::atomic<long> audioViolations{0};
  std::atomic<int> lostLoads{0};

  std::thread audio([&] {
    HostAudioBlock<float> block(kFrames, {2}, {2});
    block.FillInputsWithNoise(7);
    // Queues for the shared parameters, made before the trap is set.
    HostParameterChanges changes;
    for (ParamID id = 0; id < static_cast<ParamID>(kSharedParams); ++id) changes.Add(id, {{0, 0.1 * id}, {100, 0.5}});
    ProcessData& withQueues = block.Data(&changes);
    ProcessData plain = withQueues;
    plain.inputParameterChanges = nullptr;
    AllocationTrap::Forbid(true);
    const long before = AllocationTrap::Violations();
    for (int n = 0; !stop || n < 200; ++n) {
      const bool quiet = calm;
      instance->Process(quiet || n % 2 ? plain : withQueues);
      if (quiet) calmSeen = true;
      for (float v : block.Out(0).Channel(0))
        if (!std::isfinite(v)) finite = false;
      ++blocks;
    }
    audioViolations = AllocationTrap::Violations() - before;
    AllocationTrap::Forbid(false);
  });
  std::thread values([&] {
    for (int i = 0; i < 3000; ++i) {
      controller.setParamNormalized(static_cast<ParamID>(i % kSharedParams), (i % 89) / 88.0);
      controller.getParamNormalized(static_cast<ParamID>(i % kNumCoreParams));
      controller.getParamNormalized(kBypassId);
    }
  });
  constexpr int kEdits = 1500;
  std::thread editor([&] {
    for (int i = 0; i < kEdits; ++i) mEdit(instance->Component(), (i * 5) % kSharedParams, (i % 61) / 60.0);
  });
  std::thread state([&] {
    for (int i = 0; i < 300; ++i) {
      const std::vector<uint8_t> written = State(kStates[i % 3], 0);
      HostStream stream(written);
      controller.setState(&stream);
      if (!OwnPartIs(Saved(controller), written)) ++lostLoads;
    }
  });
  std::thread setUp([&] {
    const double rates[] = {44100.0, 96000.0, 48000.0};
    for (int i = 0; i < 100; ++i) {
      instance->Component()->setActive(false);
      ProcessSetup setup{kRealtime, kSample32, 64 << (i % 4), rates[i % 3]};
      instance->Processor()->setupProcessing(setup);
      instance->Component()->setActive(true);
    }
  });
  values.join();
  editor.join();
  state.join();
  setUp.join();

  // No queue reaches the instance any more; the last state written while the audio still
  // runs is the state read after it stopped.
  calm = true;
  while (!calmSeen) std::this_thread::yield();
  const std::vector<uint8_t> last = State(kLastState, 1);
  HostStream stream(last);
  ASSERT_EQ(controller.setState(&stream), kResultOk);
  stop = true;
  audio.join();
  EXPECT_EQ(Saved(controller), last);
  EXPECT_EQ(lostLoads, 0);
  EXPECT_TRUE(finite);
  EXPECT_GE(blocks, 200);
  EXPECT_EQ(audioViolations, 0) << "allocations inside process calls";
  // Every edit reached the component handler: a begin, a value and an end each.
  EXPECT_EQ(mHandler.Edits().size(), static_cast<size_t>(3 * kEdits));
}

} // namespace vst3test
