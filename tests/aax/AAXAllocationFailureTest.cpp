// The creation routines when an allocation fails: no object, nothing left allocated, and the
// next call works. The allocation functions of this test program serve the loaded module too.

#include <gtest/gtest.h>

#include "tests/aax/AAXTestSupport.h"
#include "tests/support/AllocationTrap.h"

namespace {
// Measures how many allocations one successful creation makes, then repeats the creation with each
// of them failing in turn. Create is any callable that returns an object pointer with Release.
template <typename Create>
void ExpectEveryFailureGivesNoObject(Create create)
{
  // Warm up what lives for the whole process (bitmap cache, the lock's first use).
  if (auto* warm = create()) warm->Release();

  // Taken after the warm-up, so process-wide caches don't look like leaks.
  const long before = AllocationTrap::LiveAllocations();
  AllocationTrap::ResetCount();
  auto* counted = create();
  const long allocations = AllocationTrap::AllocationCount();
  ASSERT_NE(counted, nullptr);
  // Shows that the trap sees the module's allocations; otherwise the leak checks below would pass
  // without testing anything.
  ASSERT_GT(AllocationTrap::LiveAllocations(), before);
  counted->Release();
  ASSERT_EQ(AllocationTrap::LiveAllocations(), before);

  for (long n = 1; n <= allocations; ++n) {
    AllocationTrap::FailAt(n);
    auto* made = create();
    // Disarmed before the expectations, because building their messages may allocate as well.
    AllocationTrap::FailAt(0);
    EXPECT_EQ(made, nullptr) << "allocation " << n << " of " << allocations;
    // An object made against expectation is released, so that it isn't reported a second time as a
    // leak.
    if (made) made->Release();
    EXPECT_EQ(AllocationTrap::LiveAllocations(), before) << "leak after failing allocation " << n;
  }

  // A failure must not leave a lock held or a half-built state behind that spoils later creations.
  auto* after = create();
  EXPECT_NE(after, nullptr);
  if (after) after->Release();
}
} // namespace

TEST(AAXAllocationFailure, EffectParametersRoutine)
{
  ASSERT_TRUE(aaxtest::Deliverable().Loaded()) << aaxtest::Deliverable().Error();
  const aaxtest::Registration r = aaxtest::Register();
  ASSERT_NE(r.Effect(), nullptr);
  // CreateEffectParameters hands back the registered routine, and the template does the calling.
  ExpectEveryFailureGivesNoObject(r.Effect()->CreateEffectParameters());
}

TEST(AAXAllocationFailure, GuiRoutine)
{
  const aaxtest::Registration r = aaxtest::Register();
  ASSERT_NE(r.Effect(), nullptr);
  ExpectEveryFailureGivesNoObject(r.Effect()->CreateEffectGUI());
}

TEST(AAXAllocationFailure, RenderCallsAllocateNothing)
{
  const aaxtest::Registration r = aaxtest::Register();
  ASSERT_NE(r.Effect(), nullptr);
  // Both settings are rendered because bypass may take a different path through the code.
  for (const bool bypass : {false, true}) {
    aaxhost::AAXHostInstance instance(*r.Effect(), r.Stereo());
    ASSERT_TRUE(instance.Valid());
    ASSERT_EQ(instance.Update("3", 0.8), AAX_SUCCESS);
    ASSERT_EQ(instance.Update("MasterBypassID", bypass ? 1.0 : 0.0), AAX_SUCCESS);
    const auto in = aaxtest::Signal(2, 2500);
    std::vector<std::vector<float>> out;
    instance.PrepareContext(in, out, 2500);
    // Signal, output, context and batch are built before the ban, since these vectors allocate
    // themselves.
    const std::vector<void*> batch = {instance.Context()};
    const aaxhost::RecordingComponent& component = r.Stereo();

    const long violations = AllocationTrap::Violations();
    AllocationTrap::Forbid(true);
    aaxhost::AAXHostInstance::RenderBatch(component, batch);
    AllocationTrap::Forbid(false);
    // Compared with the count from before the ban, so violations from earlier tests don't matter.
    EXPECT_EQ(AllocationTrap::Violations(), violations) << (bypass ? "bypassed" : "processing");
  }
}
