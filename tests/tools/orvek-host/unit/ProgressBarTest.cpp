/*
 * Drives ProgressBar with a made-up clock and a string in place of the terminal, so that its
 * timing and exact output can be checked without waiting. The mode, the time passed and whether
 * the sink is a terminal decide together if anything is shown and in which form: a bar redrawn on
 * one line, or plain lines for each tenth.
 */
#include <gtest/gtest.h>

#include "tools/orvek-host/ProgressBar.h"

namespace {

// The functions made here keep a pointer to this object, so it has to outlive the bar and stay
// where it is. That is why the tests declare it first.
struct FakeSink {
  std::string written;
  // The clock does not start at zero, so the bar has to measure from its own creation.
  double now = 100.0;

  ProgressBar::Sink Make(bool terminal)
  {
    ProgressBar::Sink sink;
    sink.write = [this](const std::string& text) { written += text; };
    sink.seconds = [this] { return now; };
    sink.isTerminal = terminal;
    return sink;
  }
};

TEST(ProgressBar, AutomaticBarWaitsForALongRenderOnATerminal)
{
  FakeSink fake;
  ProgressBar bar("rendering", 100.0, ProgressBar::Mode::kAuto, fake.Make(true));
  bar.Update(10.0);
  fake.now += ProgressBar::kShowAfterSeconds - 0.01;
  bar.Update(20.0);
  EXPECT_EQ(fake.written, "");
  // The clock now stands 0.01 seconds past the limit, after 0.01 seconds short of it at the update
  // before.
  fake.now += 0.02;
  bar.Update(50.0);
  EXPECT_TRUE(bar.IsShowing());
  // The bar is 32 characters wide, so half done fills 16 of them. The carriage return draws it
  // over the previous state.
  EXPECT_NE(fake.written.find("\rrendering [################................]  50%"), std::string::npos)
    << fake.written;
  // Finish fills the bar to 100% although the last update said 50, and ends the line.
  bar.Finish();
  EXPECT_NE(fake.written.find("[################################] 100%"), std::string::npos) << fake.written;
  EXPECT_EQ(fake.written.back(), '\n');
}

TEST(ProgressBar, ShortRenderShowsNothing)
{
  FakeSink fake;
  {
    ProgressBar bar("rendering", 100.0, ProgressBar::Mode::kAuto, fake.Make(true));
    bar.Update(100.0);
    bar.Finish();
  }
  EXPECT_EQ(fake.written, "");
}

TEST(ProgressBar, AutomaticBarStaysOffWithoutATerminal)
{
  FakeSink fake;
  ProgressBar bar("rendering", 100.0, ProgressBar::Mode::kAuto, fake.Make(false));
  fake.now += 60.0;
  bar.Update(50.0);
  bar.Finish();
  EXPECT_EQ(fake.written, "");
}

TEST(ProgressBar, ForcedBarWritesOneLinePerTenthWithoutATerminal)
{
  FakeSink fake;
  ProgressBar bar("rendering", 1000.0, ProgressBar::Mode::kAlways, fake.Make(false));
  // Steps of 7 do not land on most tenths: 98 is followed by 105, which has to give the line for
  // 10%. The last update is 994, so the 100% line comes from Finish.
  for (int done = 0; done <= 1000; done += 7) bar.Update(done);
  bar.Finish();
  std::string expected;
  for (int tenth = 0; tenth <= 10; ++tenth) expected += "rendering: " + std::to_string(tenth * 10) + "%\n";
  EXPECT_EQ(fake.written, expected);
}

TEST(ProgressBar, NeverMeansNever)
{
  FakeSink fake;
  ProgressBar bar("rendering", 10.0, ProgressBar::Mode::kNever, fake.Make(true));
  // Time and terminal would both allow the bar here, so only the mode keeps it silent.
  fake.now += 60.0;
  bar.Update(5.0);
  bar.Finish();
  EXPECT_EQ(fake.written, "");
}

TEST(ProgressBar, AnUnfinishedBarEndsItsLine)
{
  FakeSink fake;
  {
    ProgressBar bar("rendering", 10.0, ProgressBar::Mode::kAlways, fake.Make(true));
    // The bar goes out of scope without Finish, as when a render fails, and its destructor has to
    // end the line so that later messages start on a fresh one.
    bar.Update(5.0);
  }
  EXPECT_EQ(fake.written.back(), '\n');
}

} // namespace
