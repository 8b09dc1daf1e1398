/*
 * Checks one IParam at a time: its defaults, the limits applied when it is defined, the mapping
 * between real and normalised values, and the texts it gives a host. Tests define the parameter
 * with InitDouble or InitBool first, since a fresh record has no type.
 */
#include "platform/iplug/IParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(IParam, FreshRecordDefaults)
{
  IParam p;
  EXPECT_EQ(p.Type(), IParam::kTypeNone);
  EXPECT_EQ(p.Value(), 0.0);
  EXPECT_EQ(p.Min(), 0.0);
  EXPECT_EQ(p.Max(), 1.0);
  EXPECT_EQ(p.Step(), 1.0);
  EXPECT_EQ(p.Shape(), 1.0);
  EXPECT_TRUE(p.GetCanAutomate());
}

TEST(IParam, DisplayPrecisionFollowsTheStep)
{
  struct Case {
    double step;
    int precision;
  };
  // The precision is the number of decimals needed to show one step: 0.5 needs 1, 0.001 needs 3.
  // It stops at 6, as the 1e-9 case shows.
  const Case cases[] = {{0.01, 2}, {1.0, 0}, {0.5, 1}, {0.001, 3}, {1e-9, 6}, {2.0, 0}};
  for (const Case& c : cases) {
    IParam p;
    p.InitDouble("x", 0, 0, 10, c.step);
    EXPECT_EQ(p.Precision(), c.precision) << c.step;
  }
}

TEST(IParam, MaximumRaisedWhenBelowMinimumPlusStep)
{
  IParam p;
  p.InitDouble("x", 0, 5, 5.001, 0.01);
  // 5.001 is less than one step above the minimum, so the maximum becomes 5 + 0.01.
  EXPECT_DOUBLE_EQ(p.Max(), 5.01);
}

TEST(IParam, DefinitionDoesNotLimitTheDefault)
{
  IParam p;
  p.InitDouble("x", 50, 0, 10, 0.01);
  EXPECT_EQ(p.Value(), 50.0);
}

TEST(IParam, ShapedNormalisation)
{
  IParam p;
  p.InitDouble("HMF Freq", 1000, 600, 7000, 0.01, "%");
  p.SetShape(4.0);
  // (1000 - 600) / (7000 - 600) is 0.0625, and its fourth root, from shape 4, is 0.5. The way back
  // raises 0.5 to the fourth power.
  EXPECT_DOUBLE_EQ(p.GetNormalized(), 0.5);
  EXPECT_DOUBLE_EQ(p.GetNormalized(100.0), 0.0);
  EXPECT_DOUBLE_EQ(p.GetNormalized(9000.0), 1.0);
  EXPECT_DOUBLE_EQ(p.GetNonNormalized(0.5), 1000.0);
  // A shape of 0 has no usable root, so the call is ignored and 4 stays.
  p.SetShape(0.0);
  EXPECT_EQ(p.Shape(), 4.0);
}

TEST(IParam, SetNormalizedLimitsAndIgnoresNaN)
{
  IParam p;
  p.InitDouble("x", 1, 0, 10, 0.01);
  p.SetNormalized(0.25);
  EXPECT_DOUBLE_EQ(p.Value(), 2.5);
  p.SetNormalized(1.5);
  EXPECT_EQ(p.Value(), 10.0);
  p.SetNormalized(-3.0);
  EXPECT_EQ(p.Value(), 0.0);
  p.SetNormalized(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(p.Value(), 0.0);
}

TEST(IParam, SwitchQuantisesAndShowsTexts)
{
  IParam p;
  p.InitBool("Bypass", false);
  EXPECT_EQ(p.Type(), IParam::kTypeBool);
  EXPECT_EQ(p.Precision(), 0);
  p.SetNormalized(0.4999);
  EXPECT_EQ(p.Value(), 0.0);
  p.SetNormalized(0.5);
  EXPECT_EQ(p.Value(), 1.0);
  EXPECT_EQ(p.GetDisplayForHost(), "on");
  EXPECT_STREQ(p.GetLabelForHost(), "");
  // With the last argument false the number is shown in place of the text "off".
  EXPECT_EQ(p.GetDisplayForHost(0.0, false, false), "0");
  int key = -1;
  EXPECT_TRUE(p.MapDisplayText("off", &key));
  EXPECT_EQ(key, 0);
  // Texts are matched with their case, so "Off" finds nothing.
  EXPECT_FALSE(p.MapDisplayText("Off", &key));
  EXPECT_STREQ(p.GetDisplayText(5), "");
}

TEST(IParam, DisplayOfHugeValuesDoesNotOverflow)
{
  IParam p;
  p.InitBool("s", false);
  // The switch shows whole numbers, so values beyond the int range stop at its ends.
  EXPECT_EQ(p.GetDisplayForHost(1e300, false), "2147483647");
  EXPECT_EQ(p.GetDisplayForHost(-1e300, false), "-2147483648");
}

TEST(IParam, LongNamesAreCut)
{
  IParam p;
  p.InitDouble("a name that is far longer than thirty-one characters", 0, 0, 1, 0.01);
  EXPECT_EQ(std::string(p.GetNameForHost()).size(), 31u);
}
