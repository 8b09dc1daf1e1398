// VSTPluginMain when an allocation fails: no instance, nothing left allocated, and the
// next call works. The allocation functions of this test program serve the loaded module too.

#include <gtest/gtest.h>

#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/support/AllocationTrap.h"
#include "tests/vst2/VstTestSupport.h"

TEST(VstAllocationFailure, EveryFailedAllocationGivesNoInstance)
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  ASSERT_TRUE(module.IsLoaded()) << module.Error();
  // Warm up what lives for the whole process (bitmap cache, locale, the lock's first use).
  module.Create().Close();

  const long before = AllocationTrap::LiveAllocations();
  AllocationTrap::ResetCount();
  AEffect* counted = module.PluginMain()(RecordingHost::Callback);
  const long allocations = AllocationTrap::AllocationCount();
  ASSERT_NE(counted, nullptr);
  // The module's allocations reach this program's allocation functions.
  ASSERT_GT(AllocationTrap::LiveAllocations(), before);
  ASSERT_GT(allocations, 10);
  VstHostedEffect(counted).Close();
  ASSERT_EQ(AllocationTrap::LiveAllocations(), before);

  for (long n = 1; n <= allocations; ++n) {
    AllocationTrap::FailAt(n);
    AEffect* effect = module.PluginMain()(RecordingHost::Callback);
    AllocationTrap::FailAt(0);
    EXPECT_EQ(effect, nullptr) << "allocation " << n << " of " << allocations;
    VstHostedEffect cleanup(effect);
    cleanup.Close();
    EXPECT_EQ(AllocationTrap::LiveAllocations(), before) << "leak after failing allocation " << n;
  }

  VstHostedEffect after = module.CreateOpen();
  ASSERT_TRUE(after);
  EXPECT_EQ(after.Record()->numParams, 16);
}
