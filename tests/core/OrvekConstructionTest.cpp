#include "core/Orvek.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "tests/support/AllocationTrap.h"

// Every allocation of a construction fails once in turn: the failure must reach the caller
// as std::bad_alloc and leave nothing allocated behind.
TEST(OrvekConstruction, EveryAllocationFailureReleasesEverything)
{
  // Warm up process-wide caches (decoded images, locale) so they do not count as leaks.
  { Orvek warm{IPlugInstanceInfo{}}; }

  AllocationTrap::ResetCount();
  const long before = AllocationTrap::LiveAllocations();
  { Orvek counted{IPlugInstanceInfo{}}; }
  const long allocations = AllocationTrap::AllocationCount();
  ASSERT_GT(allocations, 10);
  ASSERT_EQ(AllocationTrap::LiveAllocations(), before);

  for (long n = 1; n <= allocations; ++n) {
    AllocationTrap::FailAt(n);
    bool threw = false;
    Orvek* plug = nullptr;
    try {
      plug = new Orvek(IPlugInstanceInfo{});
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    AllocationTrap::FailAt(0);
    EXPECT_TRUE(threw) << "allocation " << n << " of " << allocations;
    EXPECT_EQ(plug, nullptr);
    delete plug;
    EXPECT_EQ(AllocationTrap::LiveAllocations(), before) << "leak after failing allocation " << n;
  }
}

TEST(OrvekConstruction, DestructionReleasesEverything)
{
  { Orvek warm{IPlugInstanceInfo{}}; }
  const long before = AllocationTrap::LiveAllocations();
  auto plug = std::make_unique<Orvek>(IPlugInstanceInfo{});
  EXPECT_GT(AllocationTrap::LiveAllocations(), before);
  plug.reset();
  EXPECT_EQ(AllocationTrap::LiveAllocations(), before);
}
