// The module's life under a host whose DAE takes over opening and closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "tests/hosts/rtas/RtasTestHost.h"
#include "tests/rtas/host/ElfExports.h"

namespace {
// The module and its host outlive a single test, so each test must find the module closed and
// leave it closed.
class HostModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(host.ModuleLoaded());
    ASSERT_FALSE(host.GroupExists()) << "every test starts with the module closed";
  }
  // Opens are counted, so one close may not be enough; a test stopped halfway by an ASSERT can
  // leave several behind.
  void TearDown() override
  {
    while (host.GroupExists()) host.WinPlugInClose();
  }
  RtasTestHost& host = RtasTestHost::Get();
};

TEST_F(HostModuleTest, ExportsTheFourEntryPointsOnly)
{
  // The order of a symbol table carries no meaning, hence the sort. Comparing the whole list makes
  // an extra export fail just as a missing one does.
  auto names = DefinedDynamicSymbols(ORVEK_RTAS_MODULE_PATH);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"NewPlugIn", "WinPlugInClose", "WinPlugInOpen", "_PI_GetRoutineDescriptor"}));
}

TEST_F(HostModuleTest, LoadHandedTheOpenAndCloseRoutinesToDAE)
{
  EXPECT_EQ(host.DAEInt("FakeDAE_HandOvers"), 1);
  EXPECT_FALSE(host.GroupExists()) << "nothing is opened before DAE asks";
}

TEST_F(HostModuleTest, OpenThroughDAENamesTheCompanionFileAndMakesTheGroup)
{
  // The counters run on across tests, so only differences from these starting values mean
  // something.
  const int opens = host.ResourceFileOpens();
  const int closes = host.ResourceFileCloses();
  EXPECT_EQ(host.OpenThroughDAE(), 0);
  EXPECT_TRUE(host.GroupExists());
  EXPECT_EQ(host.ResourceFileOpens(), opens + 1);
  EXPECT_EQ(host.LastOpenedResourcePath(), host.ModulePath() + ".rsr");
  // The companion file stays open as long as the group exists; closing the group closes it.
  EXPECT_EQ(host.ResourceFileCloses(), closes);

  EXPECT_EQ(host.CloseThroughDAE(), 0);
  EXPECT_FALSE(host.GroupExists());
  EXPECT_EQ(host.ResourceFileCloses(), closes + 1);
  EXPECT_EQ(host.LastClosedResourcePath(), host.ModulePath() + ".rsr");
}

TEST_F(HostModuleTest, ByteOrderCallbackHandlesThingAndCodeFragmentResources)
{
  ASSERT_EQ(host.OpenThroughDAE(), 0);
  const RtasByteOrderProc swap = host.ByteOrderCallback();
  ASSERT_NE(swap, nullptr);
  // Each byte holds its own index, so after the swap a value tells where the byte came from: the
  // long at 0 reversed puts 3 first, the long at 16 puts 16 at 19, and byte 44 lies outside the
  // swapped fields.
  std::array<uint8_t, 48> bytes{};
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  EXPECT_EQ(swap(0x74686E67 /* thng */, bytes.data(), 48), 1);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[19], 16);
  EXPECT_EQ(bytes[20], 23);
  EXPECT_EQ(bytes[24], 25) << "the 16-bit field after the long at 20";
  EXPECT_EQ(bytes[44], 44);
  EXPECT_EQ(swap(0x63667267 /* cfrg */, bytes.data(), 48), 1);
  EXPECT_EQ(swap(0x53545220 /* STR  */, bytes.data(), 48), 0);
  host.CloseThroughDAE();
}

TEST_F(HostModuleTest, WinPlugInOpenCountsOpensAndTheLastCloseDeletesTheGroup)
{
  EXPECT_EQ(host.WinPlugInOpen(73), 0);
  const RtasGroupInfo first = host.GroupInfo();
  EXPECT_EQ(host.WinPlugInOpen(73), 0);
  EXPECT_EQ(host.ResourceFileOpens() - host.ResourceFileCloses(), 1) << "one group, one companion file";
  EXPECT_EQ(host.GroupInfo().numEffectTypes, first.numEffectTypes);
  // Two opens need two closes: the first only lowers the count, the second deletes the group.
  EXPECT_EQ(host.WinPlugInClose(), 0);
  EXPECT_TRUE(host.GroupExists());
  EXPECT_EQ(host.WinPlugInClose(), 0);
  EXPECT_FALSE(host.GroupExists());
}

TEST_F(HostModuleTest, WinPlugInOpenRefusesAnyInterfaceButThe73rd)
{
  // 72 and 74 are the direct neighbours of the accepted number, so a comparison with < or >
  // instead of equality would show.
  for (int32_t number : {72, 74, 0}) {
    EXPECT_EQ(host.WinPlugInOpen(number), -1) << number;
    EXPECT_FALSE(host.GroupExists());
  }
  // The refused opens left nothing to close, yet a close still answers 0.
  EXPECT_EQ(host.WinPlugInClose(), 0);
  EXPECT_FALSE(host.GroupExists());
}

TEST_F(HostModuleTest, NewPlugInMakesTheGroupItself)
{
  EXPECT_EQ(host.NewPlugIn(0), 0);
  EXPECT_TRUE(host.GroupExists());
  // NewPlugIn is not counted as an open; open and close once to end with no group.
  EXPECT_EQ(host.WinPlugInOpen(73), 0);
  EXPECT_EQ(host.WinPlugInClose(), 0);
  EXPECT_FALSE(host.GroupExists());
}

TEST_F(HostModuleTest, UnknownSelectorsGiveNoRoutine)
{
  // Valid selectors run from kRtasGroupInfo up to, but not including, kRtasNumRoutineSelectors;
  // both outer edges must give null.
  EXPECT_EQ(host.GetRoutine(0), nullptr);
  EXPECT_EQ(host.GetRoutine(kRtasNumRoutineSelectors), nullptr);
  for (int32_t s = kRtasGroupInfo; s < kRtasNumRoutineSelectors; ++s) EXPECT_NE(host.GetRoutine(s), nullptr) << s;
}

TEST_F(HostModuleTest, RequestsWithoutAGroupAreRefused)
{
  RtasEffectTypeInfo info{};
  EXPECT_EQ(host.EffectTypeInfo(0, &info), -7003);
  // Starting from null and still null afterwards: a refused instantiation must not leave a
  // reference the host could take for a process.
  RtasProcessRef ref = nullptr;
  EXPECT_EQ(host.Routine<RtasInstantiateProc>(kRtasInstantiate)(0, 44100, nullptr, &ref), -7003);
  EXPECT_EQ(ref, nullptr);
}
} // namespace
