// Allocation failures while the editor is built, with the images really loaded: the failure
// reaches the caller and nothing stays allocated, whether the images were decoded before
// (the usual case) or are being decoded by this very construction.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "platform/resources/BitmapCache.h"
#include "tests/igraphics/OrvekEditorTesting.h"
#include "tests/support/AllocationTrap.h"

namespace {

// Builds an Orvek with allocation n failing; true when construction threw std::bad_alloc.
bool ConstructionFailsAt(long n)
{
  AllocationTrap::FailAt(n);
  Orvek* plug = nullptr;
  bool threw = false;
  try {
    plug = new Orvek(IPlugInstanceInfo{});
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  AllocationTrap::FailAt(0);
  delete plug;
  return threw;
}

}  // namespace

TEST_F(OrvekEditorTest, FailuresWhileDecodingTheFirstImageLeakNothing)
{
  // Until the first image is in the cache, a failed construction must leave nothing behind.
  // (Images that made it into the cache stay there by design, so the sweep stops there.)
  BitmapCache& cache = BitmapCache::ForThisModule();
  ASSERT_EQ(cache.Count(), 0u);
  long n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 100000);
    const long before = AllocationTrap::LiveAllocations();
    const bool failed = ConstructionFailsAt(n);
    if (cache.Count() > 0) break;
    EXPECT_TRUE(failed) << "allocation " << n;
    EXPECT_EQ(AllocationTrap::LiveAllocations(), before) << "leak after failing allocation " << n;
  }
  // The sweep went through the first image's decoding, not just up to it.
  EXPECT_GT(n, 3);
}

TEST_F(OrvekEditorTest, EveryAllocationFailureReleasesTheEditor)
{
  { Orvek warm{IPlugInstanceInfo{}}; }
  ASSERT_EQ(BitmapCache::ForThisModule().Count(), 9u);

  AllocationTrap::ResetCount();
  const long before = AllocationTrap::LiveAllocations();
  {
    Orvek counted{IPlugInstanceInfo{}};
    ASSERT_NE(counted.GetGUI(), nullptr);
  }
  const long allocations = AllocationTrap::AllocationCount();
  ASSERT_GT(allocations, 17);
  ASSERT_EQ(AllocationTrap::LiveAllocations(), before);
  for (long n = 1; n <= allocations; ++n) {
    EXPECT_TRUE(ConstructionFailsAt(n)) << "allocation " << n << " of " << allocations;
    EXPECT_EQ(AllocationTrap::LiveAllocations(), before) << "leak after failing allocation " << n;
  }
}

TEST_F(OrvekEditorTest, OpeningTheWindowWithoutMemoryGivesNoWindow)
{
  RecordingOrvek plug;
  AllocationTrap::FailAt(1);
  const bool opened = plug.Gfx().OpenWindow(nullptr);
  AllocationTrap::FailAt(0);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(plug.Gfx().WindowIsOpen());
  EXPECT_TRUE(plug.Gfx().OpenWindow(nullptr));
}
