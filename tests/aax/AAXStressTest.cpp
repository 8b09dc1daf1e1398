// One instance of the deliverable driven from four threads at once: the render procedure
// (allocating nothing), host parameter updates, the editor (its edits through the host's
// automation and its view) and chunks loaded, saved and compared. The work is counted, not
// timed. Afterwards the state read is the last one written. Run under ThreadSanitizer in CI.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "platform/iplug/aax/IPlugAAX.h"
#include "tests/support/StressStates.h"
#include "tests/aax/AAXTestSupport.h"
#include "tests/support/ForbidAllocation.h"

using aaxhost::AAXHostInstance;
using aaxhost::HostRequest;

namespace {
constexpr int kFrames = 256;
// Parameters below this index belong to the update and editor threads, the others only to
// the state thread, which can therefore tell a lost or torn load.
using StressStates::kSharedParams;

using StressStates::kLastState;
using StressStates::kStates;

// The host answers each value pushed after a load with an update of its normalised form.
bool Near(double stored, double written) { return std::fabs(stored - written) <= 1e-9 * (1.0 + std::fabs(written)); }

bool OwnPartIs(const std::vector<double>& stored, const std::vector<double>& expected, int from)
{
  if (stored.size() != expected.size()) return false;
  for (size_t i = static_cast<size_t>(from); i < expected.size(); ++i)
    if (!Near(stored[i], expected[i])) return false;
  return true;
}
} // namespace

TEST(AAXStress, RenderUpdatesEditorAndChunksAtOnce)
{
  const aaxtest::Registration registration = aaxtest::Register();
  ASSERT_NE(registration.Effect(), nullptr);
  AAXHostInstance instance(*registration.Effect(), registration.Stereo());
  ASSERT_TRUE(instance.Valid());
  AAX_IEffectGUI* gui = instance.MakeGUI();
  ASSERT_NE(gui, nullptr);
  int window = 0;
  instance.ViewContainer().platformView = &window;
  // The editor's path into the plug-in: the calls its controls make.
  IPlugBase* plug = static_cast<IPlugAAX*>(static_cast<AAX_CIPlugParameters*>(instance.Effect()));

  const std::vector<std::vector<float>> in = aaxtest::Signal(2, kFrames);
  std::vector<std::vector<float>> out;
  instance.PrepareContext(in, out, kFrames);
  const std::vector<void*> batch = {instance.Context()};
  const aaxhost::RecordingComponent& stereo = registration.Stereo();

  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  std::atomic<bool> finite{true};
  std::atomic<long> audioViolations{0};
  std::atomic<int> lostLoads{0};

  std::thread audio([&] {
    AllocationTrap::Forbid(true);
    const long before = AllocationTrap::Violations();
    for (int n = 0; !stop || n < 200; ++n) {
      AAXHostInstance::RenderBatch(stereo, batch);
      for (const auto& channel : out)
        for (float v : channel)
          if (!std::isfinite(v)) finite = false;
      ++blocks;
    }
    audioViolations = AllocationTrap::Violations() - before;
    AllocationTrap::Forbid(false);
  });
  std::thread updates([&] {
    for (int i = 0; i < 3000; ++i) {
      instance.Update(std::to_string(1 + i % kSharedParams).c_str(), (i % 89) / 88.0);
      instance.ParamNormalized(std::to_string(1 + i % aaxtest::kNumParams).c_str());
      if (i % 500 == 0) instance.Update("MasterBypassID", (i / 500) % 2);
    }
    instance.Update("MasterBypassID", 0.0);
  });
  constexpr int kEdits = 1500;
  std::thread editor([&] {
    for (int i = 0; i < kEdits; ++i) {
      if (i % 100 == 0) gui->SetViewContainer(&instance.ViewContainer());
      const int idx = (i * 5) % kSharedParams;
      plug->BeginInformHostOfParamChange(idx);
      plug->SetParameterFromGUI(idx, (i % 61) / 60.0);
      plug->EndInformHostOfParamChange(idx);
      if (i % 100 == 99) gui->SetViewContainer(nullptr);
    }
  });
  std::thread state([&] {
    for (int i = 0; i < 300; ++i) {
      const std::vector<double>& loaded = kStates[i % 3];
      const std::vector<unsigned char> record =
        AAXHostInstance::MakeChunk(aaxtest::kChunkID, aaxtest::ParamBlock(loaded));
      instance.SetChunk(aaxtest::kChunkID, record);
      if (!OwnPartIs(aaxtest::BlockValues(instance.GetChunk(aaxtest::kChunkID)), loaded, kSharedParams)) ++lostLoads;
      instance.CompareChunk(record);
    }
  });
  updates.join();
  editor.join();
  state.join();

  // The last state written while the render still runs is the state read after it stopped.
  const std::vector<unsigned char> last =
    AAXHostInstance::MakeChunk(aaxtest::kChunkID, aaxtest::ParamBlock(kLastState));
  ASSERT_EQ(instance.SetChunk(aaxtest::kChunkID, last), AAX_SUCCESS);
  stop = true;
  audio.join();
  EXPECT_TRUE(OwnPartIs(aaxtest::BlockValues(instance.GetChunk(aaxtest::kChunkID)), kLastState, 0));
  EXPECT_TRUE(instance.CompareChunk(last));
  EXPECT_EQ(lostLoads, 0);
  EXPECT_TRUE(finite);
  EXPECT_GE(blocks, 200);
  EXPECT_EQ(audioViolations, 0) << "allocations inside render calls";

  // Every edit's gesture reached the host.
  int touches = 0;
  int releases = 0;
  for (const HostRequest& request : instance.Requests()) {
    touches += request.kind == HostRequest::kTouch;
    releases += request.kind == HostRequest::kRelease;
  }
  EXPECT_EQ(touches, kEdits);
  EXPECT_EQ(releases, kEdits);
}
