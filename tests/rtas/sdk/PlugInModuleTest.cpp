/*
 * Drives the module's load, open, close and unload paths against fake host libraries that record
 * into gHost, while TestPlugInGroup decides whether making the group succeeds. When DAE offers its
 * set-procs routine, loading only hands over the open and close routines and the host calls them
 * later. Without it, process attach opens at once and process detach closes. The module's state,
 * gHost and the group's behaviour outlive a test, so the fixture resets them first and checks at
 * the end that no group or library reference is left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/rtassdk/ByteOrder.h"
#include "platform/rtassdk/CProcessGroup.h"
#include "platform/rtassdk/PlugInModule.h"
#include "tests/rtas/sdk/FakeHostResolver.h"
#include "tests/rtas/sdk/TestPlugInGroup.h"

namespace {
using TestPlugInGroup::Behaviour;

// What the fake host libraries saw.
struct HostRecord {
  RtasPlugInOpenProc open = nullptr;
  RtasPlugInCloseProc close = nullptr;
  int opens = 0;
  int closes = 0;
  std::string openPath;
  std::string closePath;
  RtasByteOrderProc swapper = nullptr;
};
// Global because the fake routines are plain function pointers with no context argument to carry a
// record.
HostRecord gHost;

void SetProcs(RtasPlugInOpenProc open, RtasPlugInCloseProc close)
{
  gHost.open = open;
  gHost.close = close;
}
int32_t OpenFile(const char* path, RtasByteOrderProc swapper)
{
  ++gHost.opens;
  gHost.openPath = path;
  gHost.swapper = swapper;
  return 0;
}
int32_t CloseFile(const char* path)
{
  ++gHost.closes;
  gHost.closePath = path;
  return 0;
}

// Any address inside this test program stands for the module.
void* ThisProgram() { return reinterpret_cast<void*>(&ThisProgram); }

class PlugInModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RtasResetModuleForTests();
    gHost = HostRecord{};
    TestPlugInGroup::Set(Behaviour::kMake);
    // Both resource file routines are present in every test, but no set-procs routine is, so a
    // test takes the path without DAE unless it adds that routine itself.
    host.AddRoutine(RTAS_DIGIEXT_LIBRARY, RTAS_DIGIEXT_OPEN_RESOURCE_FILE, reinterpret_cast<void*>(&OpenFile));
    host.AddRoutine(RTAS_DIGIEXT_LIBRARY, RTAS_DIGIEXT_CLOSE_RESOURCE_FILE, reinterpret_cast<void*>(&CloseFile));
  }
  void TearDown() override
  {
    // The reset must come before the checks, because a test may end with a group still open. The
    // fake host is a member and is still alive here, so references can be given back to it.
    RtasResetModuleForTests();
    EXPECT_EQ(TestPlugInGroup::LiveGroups(), 0);
    EXPECT_EQ(host.LiveReferences(), 0);
  }
  // Attaching on this path also opens, so it leaves a group behind. Tests that need to start
  // closed call RtasCloseRoutine next.
  void AttachWithoutDAE() { RtasModuleEntry(ThisProgram(), ModuleEntryReason::kProcessAttach); }

  FakeHostResolver host;
};

TEST_F(PlugInModuleTest, LoadHandsOpenAndCloseToDAEWhenItOffersTheRoutine)
{
  host.AddRoutine(RTAS_DAE_LIBRARY, RTAS_DAE_SET_OPEN_CLOSE_PROCS, reinterpret_cast<void*>(&SetProcs));
  EXPECT_TRUE(RtasModuleEntry(ThisProgram(), ModuleEntryReason::kProcessAttach));
  EXPECT_TRUE(RtasOpenHandedToHost());
  EXPECT_EQ(RtasModuleHandle(), ThisProgram());
  EXPECT_EQ(gHost.open, &RtasOpenRoutine);
  EXPECT_EQ(gHost.close, &RtasCloseRoutine);
  EXPECT_EQ(GetProcessGroup(), nullptr) << "opening is DAE's call now";

  // Opening and closing go through the recorded pointers, as the host would do it.
  EXPECT_EQ(gHost.open(), 0);
  EXPECT_NE(GetProcessGroup(), nullptr);
  EXPECT_TRUE(RtasModuleEntry(ThisProgram(), ModuleEntryReason::kProcessDetach));
  EXPECT_NE(GetProcessGroup(), nullptr) << "detach leaves closing to DAE";
  EXPECT_EQ(gHost.close(), 0);
  EXPECT_EQ(GetProcessGroup(), nullptr);
}

TEST_F(PlugInModuleTest, LoadWithoutDAEOpensAtOnceAndDetachCloses)
{
  EXPECT_TRUE(RtasModuleEntry(ThisProgram(), ModuleEntryReason::kProcessAttach));
  EXPECT_FALSE(RtasOpenHandedToHost());
  ASSERT_NE(GetProcessGroup(), nullptr);
  // Registrations are counted across tests and not reset, so an exact number would depend on which
  // tests ran before.
  EXPECT_EQ(TestPlugInGroup::Registrations() > 0, true);
  EXPECT_EQ(gHost.opens, 1);
  EXPECT_EQ(gHost.swapper, &RtasSwapResourceByteOrder);
  char modulePath[kRtasModulePathSize];
  ASSERT_TRUE(RtasModuleFileName(ThisProgram(), modulePath));
  // The companion file's path is the full module path, extension included, with .rsr added.
  EXPECT_EQ(gHost.openPath, std::string(modulePath) + ".rsr");
  EXPECT_EQ(std::string(RtasResourceFilePath()), gHost.openPath);

  // Thread notices must neither open nor close anything; the group from process attach stays.
  EXPECT_TRUE(RtasModuleEntry(ThisProgram(), ModuleEntryReason::kThreadAttach));
  EXPECT_TRUE(RtasModuleEntry(ThisProgram(), ModuleEntryReason::kThreadDetach));
  EXPECT_NE(GetProcessGroup(), nullptr);

  EXPECT_TRUE(RtasModuleEntry(ThisProgram(), ModuleEntryReason::kProcessDetach));
  EXPECT_EQ(GetProcessGroup(), nullptr);
  EXPECT_EQ(gHost.closes, 1);
  EXPECT_EQ(gHost.closePath, gHost.openPath);
}

TEST_F(PlugInModuleTest, LoadWithoutDAEFailsWhenTheOpenFails)
{
  // Set before the attach, since on this path the attach itself makes the group. The resource file
  // is opened although no group results, so it has to be closed again.
  TestPlugInGroup::Set(Behaviour::kAllocationYieldsNone);
  EXPECT_FALSE(RtasModuleEntry(ThisProgram(), ModuleEntryReason::kProcessAttach));
  EXPECT_EQ(GetProcessGroup(), nullptr);
  EXPECT_EQ(gHost.opens, 1);
  EXPECT_EQ(gHost.closes, 1) << "the companion file is closed again";
  EXPECT_EQ(RtasOpenCount(), 0);
}

TEST_F(PlugInModuleTest, OpensAreCountedAndOnlyTheLastCloseDeletesTheGroup)
{
  AttachWithoutDAE();
  // Undoes the open made by the attach, so that the counting below starts from zero.
  RtasCloseRoutine();
  ASSERT_EQ(GetProcessGroup(), nullptr);

  EXPECT_EQ(RtasWinPlugInOpen(73), 0);
  CProcessGroup* group = GetProcessGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(RtasExplicitlyOpened());
  // The second open brings the count to 2. The first close leaves 1 and keeps the group, the
  // second leaves 0 and deletes it, and a third returns 0 with the count still 0.
  EXPECT_EQ(RtasWinPlugInOpen(73), 0);
  EXPECT_EQ(GetProcessGroup(), group) << "a second open makes no second group";
  EXPECT_EQ(TestPlugInGroup::LiveGroups(), 1);
  EXPECT_EQ(RtasOpenCount(), 2);

  EXPECT_EQ(RtasWinPlugInClose(), 0);
  EXPECT_EQ(GetProcessGroup(), group);
  EXPECT_EQ(RtasWinPlugInClose(), 0);
  EXPECT_EQ(GetProcessGroup(), nullptr);
  EXPECT_EQ(TestPlugInGroup::LiveGroups(), 0);
  EXPECT_EQ(RtasWinPlugInClose(), 0) << "a close too many changes nothing";
  EXPECT_EQ(RtasOpenCount(), 0);
}

TEST_F(PlugInModuleTest, WinPlugInOpenAcceptsOnly73)
{
  AttachWithoutDAE();
  RtasCloseRoutine();
  EXPECT_EQ(RtasWinPlugInOpen(73), 0);
  EXPECT_EQ(RtasWinPlugInClose(), 0);
  // Tries both neighbours of 73, zero and the negated number. A refused number must leave the
  // module as the close above left it: no group, no count and not marked as explicitly opened.
  for (int32_t number : {72, 74, 0, -73}) {
    EXPECT_EQ(RtasWinPlugInOpen(number), -1) << number;
    EXPECT_EQ(GetProcessGroup(), nullptr);
    EXPECT_FALSE(RtasExplicitlyOpened());
    EXPECT_EQ(RtasOpenCount(), 0);
  }
}

struct NewPlugInCase {
  Behaviour behaviour;
  int16_t expected;
};

// Inherits the fixture's set-up and leak checks, and adds the failure to cause and the code it
// should report as the parameter.
class NewPlugInResultTest : public PlugInModuleTest, public ::testing::WithParamInterface<NewPlugInCase> {};

TEST_P(NewPlugInResultTest, FailedOpenReportsTheCodeAndLeavesNoGroup)
{
  AttachWithoutDAE();
  RtasCloseRoutine();
  // Forgets the open and close recorded during the attach, so the counts of 1 below belong to the
  // failed open alone.
  gHost = HostRecord{};
  TestPlugInGroup::Set(GetParam().behaviour);
  EXPECT_EQ(RtasWinPlugInOpen(73), GetParam().expected);
  EXPECT_EQ(GetProcessGroup(), nullptr);
  EXPECT_EQ(TestPlugInGroup::LiveGroups(), 0);
  EXPECT_EQ(gHost.opens, 1);
  EXPECT_EQ(gHost.closes, 1);
  EXPECT_EQ(RtasOpenCount(), 0);

  TestPlugInGroup::Set(Behaviour::kMake);
  EXPECT_EQ(RtasWinPlugInOpen(73), 0) << "a failed open does not count, so the next one tries again";
  EXPECT_NE(GetProcessGroup(), nullptr);
  RtasWinPlugInClose();
}

// 0xE4A5 is 58533, which as a signed 16-bit number is 58533 - 65536 = -7003. Errors thrown with a
// code that fits 16 bits are reported unchanged. The zero-code case throws a value that narrows to
// 0 and would read as success, so it is expected as -7401, the same as std::bad_alloc.
INSTANTIATE_TEST_SUITE_P(
  Results, NewPlugInResultTest,
  ::testing::Values(NewPlugInCase{Behaviour::kAllocationYieldsNone, static_cast<int16_t>(0xE4A5)},
                    NewPlugInCase{Behaviour::kDAEErrorInConstructor, TestPlugInGroup::kConstructorError},
                    NewPlugInCase{Behaviour::kDAEErrorInInit, TestPlugInGroup::kInitError},
                    NewPlugInCase{Behaviour::kZeroCodeDAEErrorInInit, -7401},
                    NewPlugInCase{Behaviour::kBadAllocInInit, -7401}));

TEST_F(PlugInModuleTest, NewPlugInMakesAndInitialisesTheGroup)
{
  const int before = TestPlugInGroup::Registrations();
  EXPECT_EQ(RtasNewPlugIn(12345), 0);
  ASSERT_NE(GetProcessGroup(), nullptr);
  EXPECT_EQ(TestPlugInGroup::Registrations(), before + 1);
  EXPECT_EQ(GetProcessGroup()->NumEffectTypes(), 1);
  GetProcessGroup()->InitializeGroup();
  EXPECT_EQ(TestPlugInGroup::Registrations(), before + 1) << "effect types are registered once";
  // A live count of 1 afterwards means the first group was deleted and not leaked. The second one
  // is left for TearDown's reset.
  EXPECT_EQ(RtasNewPlugIn(0), 0);
  EXPECT_EQ(TestPlugInGroup::LiveGroups(), 1) << "a group made again replaces the earlier one";
}

TEST(ModulePathTest, PathsThatDoNotFitTheirBuffersAreRefused)
{
  char resource[kRtasResourcePathSize];
  EXPECT_TRUE(RtasFormResourceFilePath("/x/Orvek.so", resource));
  EXPECT_STREQ(resource, "/x/Orvek.so.rsr");
  // The suffix takes 4 characters and the terminator 1, so size - 5 is the longest path that fits
  // and fills the buffer to a length of size - 1. One character more is refused, and the buffer
  // then holds an empty string, not a cut-off path.
  const std::string fits(kRtasResourcePathSize - 5, 'a');
  EXPECT_TRUE(RtasFormResourceFilePath(fits.c_str(), resource));
  EXPECT_EQ(std::strlen(resource), kRtasResourcePathSize - 1);
  const std::string tooLong(kRtasResourcePathSize - 4, 'a');
  EXPECT_FALSE(RtasFormResourceFilePath(tooLong.c_str(), resource));
  EXPECT_STREQ(resource, "");
  EXPECT_FALSE(RtasFormResourceFilePath("", resource));

  char module[kRtasModulePathSize];
  EXPECT_FALSE(RtasModuleFileName(nullptr, module));
  EXPECT_TRUE(RtasModuleFileName(ThisProgram(), module));
  EXPECT_GT(std::strlen(module), 0u);
}
} // namespace
