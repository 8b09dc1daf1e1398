// One process of the deliverable driven from four threads at once: the render routine
// (allocating nothing), host control changes, the editor's view opened, drawn and closed, and
// chunks loaded, saved and compared. The work is counted, not timed. Afterwards the state read
// is the last one written. Run under ThreadSanitizer in CI.

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/support/StressStates.h"
#include "tests/rtas/host/OpenModuleFixture.h"
#include "tests/support/ForbidAllocation.h"

namespace {
constexpr int32_t kStereo = 1;
constexpr uint32_t kHVEQ = 0x48564551u;
constexpr int kFrames = 256;
constexpr int kNumParams = 16;
// Parameters below this index belong to the control thread, the others only to the state
// thread, which can therefore tell a lost or torn load.
using StressStates::kSharedParams;

using StressStates::kLastState;
using StressStates::kStates;

std::vector<uint8_t> Record(const std::vector<double>& values)
{
  std::vector<uint8_t> record(56 + 8 * values.size(), 0);
  const int32_t size = static_cast<int32_t>(record.size());
  std::memcpy(record.data(), &size, 4);
  std::memcpy(record.data() + 20, &kHVEQ, 4);
  for (size_t i = 0; i < values.size(); ++i) std::memcpy(record.data() + 56 + 8 * i, &values[i], 8);
  return record;
}

std::vector<double> Stored(const HostProcess& p)
{
  std::vector<uint8_t> record(56 + 8 * kNumParams, 0);
  if (p.GetChunk(kHVEQ, record.data()) != 0) return {};
  std::vector<double> values(kNumParams);
  for (int i = 0; i < kNumParams; ++i) std::memcpy(&values[static_cast<size_t>(i)], record.data() + 56 + 8 * i, 8);
  return values;
}

bool OwnPartIs(const std::vector<double>& stored, const std::vector<double>& expected, int from)
{
  if (stored.size() != expected.size()) return false;
  for (size_t i = static_cast<size_t>(from); i < expected.size(); ++i)
    if (stored[i] != expected[i]) return false;
  return true;
}

using HostStressTest = OpenModuleTest;
} // namespace

TEST_F(HostStressTest, RenderControlsViewAndChunksAtOnce)
{
  host.SetGestalt(0, 1);
  host.SetQuantum(128);
  HostProcess p(kStereo);
  ASSERT_TRUE(p);
  const auto render = host.Routine<RtasRenderProc>(kRtasRender);

  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  std::atomic<bool> finite{true};
  std::atomic<long> audioViolations{0};
  std::atomic<int> lostLoads{0};

  std::thread audio([&] {
    std::vector<std::vector<float>> in(2, std::vector<float>(kFrames)), out(2, std::vector<float>(kFrames));
    for (int i = 0; i < kFrames; ++i) in[0][static_cast<size_t>(i)] = in[1][static_cast<size_t>(i)] = std::sin(0.05f * i);
    const float* ins[] = {in[0].data(), in[1].data()};
    float* outs[] = {out[0].data(), out[1].data()};
    AllocationTrap::Forbid(true);
    const long before = AllocationTrap::Violations();
    for (int n = 0; !stop || n < 200; ++n) {
      render(p.Ref(), ins, outs, kFrames);
      for (const auto& channel : out)
        for (float v : channel)
          if (!std::isfinite(v)) finite = false;
      ++blocks;
    }
    audioViolations = AllocationTrap::Violations() - before;
    AllocationTrap::Forbid(false);
  });
  std::thread controls([&] {
    for (int i = 0; i < 3000; ++i) {
      const int32_t control = ControlOf(i % kSharedParams);
      const RtasControlInfo info = p.ControlInfo(control);
      p.SetControl(control, info.minValue + (i % 89) / 88.0 * (info.maxValue - info.minValue));
      p.ControlValue(ControlOf(i % kNumParams));
      if (i % 500 == 0) p.SetControl(1, (i / 500) % 2);
    }
    p.SetControl(1, 0.0);
  });
  std::thread view([&] {
    int parent = 0;
    for (int i = 0; i < 300; ++i) {
      RtasViewInfo info{};
      if (i % 10 == 0) p.OpenView(&parent, &info);
      p.DrawView();
      if (i % 10 == 9) p.CloseView();
    }
  });
  std::thread state([&] {
    for (int i = 0; i < 300; ++i) {
      const std::vector<double>& loaded = kStates[i % 3];
      const std::vector<uint8_t> record = Record(loaded);
      p.SetChunk(kHVEQ, record.data());
      if (!OwnPartIs(Stored(p), loaded, kSharedParams)) ++lostLoads;
      uint8_t equal = 0;
      p.CompareChunk(kHVEQ, record.data(), &equal);
    }
  });
  controls.join();
  view.join();
  state.join();

  // The last state written while the render still runs is the state read after it stopped.
  const std::vector<uint8_t> last = Record(kLastState);
  ASSERT_EQ(p.SetChunk(kHVEQ, last.data()), 0);
  stop = true;
  audio.join();
  EXPECT_EQ(Stored(p), kLastState);
  uint8_t equal = 0;
  EXPECT_EQ(p.CompareChunk(kHVEQ, last.data(), &equal), 0);
  EXPECT_EQ(equal, 1);
  EXPECT_EQ(lostLoads, 0);
  EXPECT_TRUE(finite);
  EXPECT_GE(blocks, 200);
  EXPECT_EQ(audioViolations, 0) << "allocations inside render calls";
}
