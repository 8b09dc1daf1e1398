/*
 * Feeds presses with made-up times and positions to a click tracker and checks which ones complete
 * a double click. The tracker remembers the last unpaired left press, so the outcome depends on
 * the order of calls, and each test starts with a fresh one.
 */
#include "platform/igraphics/x11/X11ClickTracker.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(X11ClickTrackerTest, SecondQuickPressOnTheSameSpotIsADoubleClick)
{
  // Times are 32-bit milliseconds that wrap: from 0xFFFFFF00 to 0x40 is 0x140, or 320 ms, within
  // the limit of 400.
  const struct {
    const char* what;
    std::uint32_t first;
    std::uint32_t second;
    int dx;
    int dy;
    bool doubleClick;
  } cases[] = {
    {"same spot, quick", 1000, 1100, 0, 0, true},
    {"at the interval", 1000, 1400, 0, 0, true},
    {"just past the interval", 1000, 1401, 0, 0, false},
    {"within the slop", 1000, 1100, 4, -4, true},
    {"beyond the slop sideways", 1000, 1100, 5, 0, false},
    {"beyond the slop upward", 1000, 1100, 0, -5, false},
    {"across the server clock's wrap", 0xFFFFFF00u, 0x40u, 0, 0, true},
    {"a time before the first", 1000, 900, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    X11ClickTracker clicks;
    EXPECT_FALSE(clicks.LeftPress(c.first, 50, 50));
    EXPECT_EQ(clicks.LeftPress(c.second, 50 + c.dx, 50 + c.dy), c.doubleClick);
  }
}

TEST(X11ClickTrackerTest, ThePressAfterADoubleClickStartsANewPair)
{
  X11ClickTracker clicks;
  EXPECT_FALSE(clicks.LeftPress(1000, 10, 10));
  EXPECT_TRUE(clicks.LeftPress(1100, 10, 10));
  // Only 100 ms after the last press, but that one was used up by its pair.
  EXPECT_FALSE(clicks.LeftPress(1200, 10, 10));
  EXPECT_TRUE(clicks.LeftPress(1300, 10, 10));
}

TEST(X11ClickTrackerTest, OtherPressesAndResetsBreakAPair)
{
  X11ClickTracker clicks;
  EXPECT_FALSE(clicks.LeftPress(1000, 10, 10));
  clicks.OtherPress();
  EXPECT_FALSE(clicks.LeftPress(1100, 10, 10));
  clicks.Reset();
  // The press at 1100 had opened a new pair, which Reset discards.
  EXPECT_FALSE(clicks.LeftPress(1200, 10, 10));
  EXPECT_TRUE(clicks.LeftPress(1300, 10, 10));
}

TEST(X11ClickTrackerTest, ASlowSecondPressStartsAPairOfItsOwn)
{
  X11ClickTracker clicks;
  EXPECT_FALSE(clicks.LeftPress(1000, 10, 10));
  EXPECT_FALSE(clicks.LeftPress(2000, 10, 10));
  // Pairs with the press at 2000, not the one at 1000.
  EXPECT_TRUE(clicks.LeftPress(2100, 10, 10));
}

}  // namespace
