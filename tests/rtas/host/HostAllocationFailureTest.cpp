// Every allocation of an instantiation made to fail in turn: the host gets a defined answer,
// nothing leaks, and a process whose plug-in object could not be allocated stays harmless.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "tests/hosts/rtas/RtasTestHost.h"
#include "tests/support/AllocationTrap.h"

namespace {
// Round n lets allocation n fail while a process is created, then checks the outcome and the
// number of live allocations.
TEST(HostAllocationFailureTest, EachFailedAllocationOfAnInstantiationIsAnsweredCleanly)
{
  RtasTestHost& host = RtasTestHost::Get();
  ASSERT_TRUE(host.ModuleLoaded());
  ASSERT_EQ(host.WinPlugInOpen(73), 0);
  {
    // Runs one full instantiation first, so memory that is kept after first use does not look like
    // a leak later.
    HostProcess warmUp(1);
    ASSERT_TRUE(warmUp);
  }
  int withoutPlugIn = 0;
  int refused = 0;
  for (long n = 1;; ++n) {
    const long live = AllocationTrap::LiveAllocations();
    bool completed = false;
    {
      // The optional lets construction take place while the trap is armed, and its scope destroys
      // the process before the live count is compared.
      std::optional<HostProcess> p;
      AllocationTrap::FailAt(n);
      p.emplace(1);
      // A count below n means the failing allocation was never reached, so the creation ran
      // untouched and this is the last round.
      completed = AllocationTrap::AllocationCount() < n;
      // Disarmed before the checks, which allocate vectors themselves.
      AllocationTrap::FailAt(0);
      if (!*p) {
        ++refused;
        EXPECT_TRUE(p->CreationResult() == -7053 || p->CreationResult() == -7401) << n << ": " << p->CreationResult();
      } else if (p->NumControls() == 0) {
        ++withoutPlugIn;
        std::vector<std::vector<float>> in(2, std::vector<float>(64, 0.5f));
        // Filled with 9.0 so that silence has to be written, not merely left in place.
        std::vector<std::vector<float>> out(2, std::vector<float>(64, 9.0f));
        EXPECT_EQ(p->Render(in, out, 64), 0);
        for (float v : out[0]) ASSERT_EQ(v, 0.0f);
        int32_t size = 0;
        EXPECT_EQ(p->ChunkSize(0x48564551u, &size), -7157);
        std::vector<uint8_t> record(184, 0);
        EXPECT_EQ(p->GetChunk(0x48564551u, record.data()), -7157);
        EXPECT_EQ(p->SetChunk(0x48564551u, record.data()), -7157);
        EXPECT_EQ(p->NumChunks(), 0);
        RtasViewInfo info{};
        EXPECT_NE(p->OpenView(nullptr, &info), 0);
        EXPECT_NE(p->SetControl(2, 1.0), 0);
      } else {
        EXPECT_EQ(p->NumControls(), 17) << n;
      }
    }
    EXPECT_EQ(AllocationTrap::LiveAllocations(), live) << "allocation " << n << " failing leaked";
    if (completed) break;
    ASSERT_LT(n, 100000) << "runaway";
  }
  EXPECT_GT(refused, 0);
  EXPECT_EQ(withoutPlugIn, 1) << "exactly one allocation is the plug-in object itself";
  host.WinPlugInClose();
}
} // namespace
