// Hosts that differ from the usual one: compiled once per scenario, with the scenario's
// definition selecting its tests.

#include <gtest/gtest.h>

#include "tests/hosts/rtas/RtasTestHost.h"

namespace {
RtasTestHost& Host() { return RtasTestHost::Get(); }

// The process lives only for this call, so anything a scenario sets on the host beforehand is in
// place when it is created.
[[maybe_unused]] int32_t MaximumBlockOfANewProcess()
{
  HostProcess p(1);
  EXPECT_TRUE(p) << p.CreationResult();
  return p.MaximumBlock();
}

#if defined(ORVEK_RTAS_SCENARIO_NO_QUANTUM)
TEST(NoQuantumHostTest, HostWithoutTheQuantumRoutineGivesABlockOf32)
{
  ASSERT_TRUE(Host().ModuleLoaded());
  ASSERT_EQ(Host().WinPlugInOpen(73), 0);
  EXPECT_EQ(MaximumBlockOfANewProcess(), 32);
  Host().WinPlugInClose();
}
#endif

#if defined(ORVEK_RTAS_SCENARIO_NO_DAE)
TEST(NoDAEHostTest, ModuleOpensItselfAtLoadAndFallsBackTo32)
{
  ASSERT_TRUE(Host().ModuleLoaded());
  EXPECT_TRUE(Host().GroupExists()) << "without DAE the open runs at load";
  EXPECT_EQ(Host().ResourceFileOpens(), 1);
  EXPECT_EQ(Host().LastOpenedResourcePath(), Host().ModulePath() + ".rsr");
  EXPECT_EQ(MaximumBlockOfANewProcess(), 32);

  // This open and close come on top of the open made at load. The count goes from one to two and
  // back, so the group stays and the resource file is not opened a second time.
  EXPECT_EQ(Host().WinPlugInOpen(73), 0);
  EXPECT_EQ(Host().WinPlugInClose(), 0);
  EXPECT_TRUE(Host().GroupExists()) << "the open at load still counts";
  EXPECT_EQ(Host().ResourceFileOpens(), 1);
}
#endif

#if defined(ORVEK_RTAS_SCENARIO_NO_HANDOVER)
TEST(NoHandOverHostTest, DAEWithoutTheHandOverLetsTheModuleOpenAtLoad)
{
  ASSERT_TRUE(Host().ModuleLoaded());
  EXPECT_TRUE(Host().GroupExists());
  EXPECT_EQ(Host().ResourceFileOpens(), 1);
  // Both settings are made before the process exists; its block then follows the quantum of 128
  // instead of the fallback of 32.
  Host().SetGestalt(0, 1);
  Host().SetQuantum(128);
  EXPECT_EQ(MaximumBlockOfANewProcess(), 128);
}
#endif

#if defined(ORVEK_RTAS_SCENARIO_LONG_PATH)
TEST(LongPathHostTest, ModulePathLongerThanItsBufferIsRefused)
{
  ASSERT_TRUE(Host().ModuleLoaded());
  // Guards the premise of the test: the refusals below mean something only with a path of more
  // than 255 characters.
  ASSERT_GT(Host().ModulePath().size(), 255u);
  EXPECT_EQ(Host().DAEInt("FakeDAE_HandOvers"), 1);
  EXPECT_EQ(Host().OpenThroughDAE(), -7402);
  EXPECT_FALSE(Host().GroupExists());
  EXPECT_EQ(Host().ResourceFileOpens(), 0) << "no cut-down path reaches DigiExt";
  // Had the first refusal been counted, this call could pass as a nested open and return 0.
  EXPECT_EQ(Host().WinPlugInOpen(73), -7402) << "a refused open is not counted";
  EXPECT_EQ(Host().CloseThroughDAE(), 0);
  EXPECT_FALSE(Host().GroupExists());
}
#endif

#if defined(ORVEK_RTAS_SCENARIO_LONG_PATH_AT_LOAD)
TEST(LongPathAtLoadHostTest, RefusedOpenAtLoadLeavesNoGroup)
{
  ASSERT_TRUE(Host().ModuleLoaded());
  ASSERT_GT(Host().ModulePath().size(), 255u);
  EXPECT_FALSE(Host().GroupExists());
  EXPECT_EQ(Host().ResourceFileOpens(), 0);
  // With no group there is nothing to describe, so even index 0 has to give an error.
  RtasEffectTypeInfo info{};
  EXPECT_EQ(Host().EffectTypeInfo(0, &info), -7003);
}
#endif
} // namespace
