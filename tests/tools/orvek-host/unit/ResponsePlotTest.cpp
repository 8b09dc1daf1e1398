/*
 * Checks the plot's decibel axis, its frequency labels and the size of the PNG it writes. Flat
 * builds a small two-channel response, which the axis cases pass to ChooseDbAxis and the file test
 * to WriteResponsePlot; the written file is then read back for its size.
 */
#include <gtest/gtest.h>

#include "tests/tools/orvek-host/HostProcess.h"
#include "tests/tools/orvek-host/HostTest.h"
#include "tools/orvek-host/ResponsePlot.h"

namespace {

MeasuredResponse Flat(double lowDb, double highDb)
{
  MeasuredResponse r;
  r.frequencies = LogFrequencies(20.0, 20000.0, 3);
  r.gainDb = {{lowDb, 0.0, highDb}, {lowDb, 0.0, highDb}};
  return r;
}

struct AxisCase {
  double lowDb, highDb;
  double axisLow, axisHigh, step;
};

class AxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisTest, HoldsTheCurveInWholeSteps)
{
  const AxisCase& c = GetParam();
  const DbAxis axis = ChooseDbAxis(Flat(c.lowDb, c.highDb));
  EXPECT_EQ(axis.low, c.axisLow);
  EXPECT_EQ(axis.high, c.axisHigh);
  EXPECT_EQ(axis.step, c.step);
}

// The axis spans at least -12 to 12 dB and grows outward in whole steps: -13.5 goes down to -15,
// 12.5 up to 15. The wider curve from -36.5 to 25 takes steps of 6 and becomes -42 to 30. Values
// beyond the limits are cut, -240 to -60 and 100 to 48.
INSTANTIATE_TEST_SUITE_P(Table, AxisTest,
                         ::testing::Values(AxisCase{-3.0, 3.0, -12.0, 12.0, 3.0}, AxisCase{-13.5, 0.5, -15.0, 12.0, 3.0},
                                           AxisCase{-25.0, 12.5, -27.0, 15.0, 3.0},
                                           AxisCase{-36.5, 25.0, -42.0, 30.0, 6.0},
                                           AxisCase{-240.0, 0.0, -60.0, 12.0, 6.0},
                                           AxisCase{-12.0, 100.0, -12.0, 48.0, 6.0}));

TEST(ResponsePlot, FrequencyLabels)
{
  EXPECT_EQ(FrequencyLabel(20.0), "20");
  EXPECT_EQ(FrequencyLabel(500.0), "500");
  EXPECT_EQ(FrequencyLabel(1000.0), "1k");
  EXPECT_EQ(FrequencyLabel(20000.0), "20k");
}

TEST(ResponsePlot, WritesAPngOfItsSizeWhateverTheTextLength)
{
  ScratchFolder scratch;
  std::string longSettings;
  // 40 times 13 characters make a line of 520, which must not widen the picture.
  for (int i = 0; i < 40; ++i) longSettings += "LMF Gain=-4, ";
  for (const std::string& settings : {std::string("LF Gain=6"), longSettings}) {
    WriteResponsePlot(scratch / "plot.png", Flat(-6.0, 6.0), {"title", "details", settings});
    const PngSize size = ReadPngSize(scratch / "plot.png");
    EXPECT_EQ(size.width, static_cast<unsigned>(kPlotWidth));
    EXPECT_EQ(size.height, static_cast<unsigned>(kPlotHeight));
  }
}

} // namespace
