#pragma once
// Tests that need the module open: opened with WinPlugInOpen(73), closed afterwards.

#include <gtest/gtest.h>

#include "tests/hosts/rtas/RtasTestHost.h"

class OpenModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(host.ModuleLoaded());
    ASSERT_EQ(host.WinPlugInOpen(73), 0);
    ASSERT_TRUE(host.GroupExists());
  }
  void TearDown() override { host.WinPlugInClose(); }

  RtasTestHost& host = RtasTestHost::Get();
};

// Parameter indices of the core, as host control numbers.
constexpr int32_t ControlOf(int32_t paramIdx) { return paramIdx + 2; }
