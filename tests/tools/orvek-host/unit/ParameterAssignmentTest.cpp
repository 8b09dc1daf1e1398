/*
 * Follows a setting from the command line through its three steps: ParseAssignment splits the
 * text, FindParameter picks the parameter by name or "#id", and CheckValue decides whether the
 * parameter takes the value, as a number or as a text. Params supplies a made-up parameter list
 * shared by the lookup and value tests. UsageError stands for text that is no assignment,
 * HostError for a parameter or value that does not fit.
 */
#include <gtest/gtest.h>

#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/ParameterAssignment.h"

namespace {

std::vector<ParameterInfo> Params()
{
  // The host bypass comes first in the list, so a lookup that simply took the first match for
  // "Bypass" would return the wrong one. Its id is the four characters of idText as one number.
  ParameterInfo hostBypass;
  hostBypass.id = 0x62706173;
  hostBypass.idText = "bpas";
  hostBypass.name = "Bypass";
  hostBypass.stepCount = 1;
  hostBypass.isHostBypass = true;
  ParameterInfo gain;
  gain.id = 2;
  gain.idText = "2";
  gain.name = "LF Gain";
  gain.minValue = -12.0;
  gain.maxValue = 12.0;
  ParameterInfo bypass;
  bypass.id = 13;
  bypass.idText = "13";
  bypass.name = "Bypass";
  bypass.stepCount = 1;
  bypass.valueTexts = {"off", "on"};
  ParameterInfo unknownRange;
  unknownRange.id = 20;
  unknownRange.idText = "20";
  unknownRange.name = "Mystery";
  // Without a known range there is nothing to check against, so numbers of any size and free text
  // are both accepted.
  unknownRange.rangeKnown = false;
  return {hostBypass, gain, bypass, unknownRange};
}

TEST(ParameterAssignment, SplitsAtTheFirstEqualsAndTrims)
{
  const ParameterAssignment a = ParseAssignment("  LF Gain = -6 ");
  EXPECT_EQ(a.name, "LF Gain");
  EXPECT_EQ(a.value, "-6");
  // Only the first "=" splits, so a value may contain further ones.
  EXPECT_EQ(ParseAssignment("x=a=b").value, "a=b");
  for (const char* bad : {"LF Gain", "=6", "LF Gain=", " = "}) EXPECT_THROW(ParseAssignment(bad), UsageError) << bad;
}

TEST(ParameterAssignment, FindsByNameIgnoringCaseAndPrefersThePluginsOwnBypass)
{
  const std::vector<ParameterInfo> params = Params();
  EXPECT_EQ(FindParameter(params, "lf gain").id, 2u);
  EXPECT_EQ(FindParameter(params, "BYPASS").id, 13u);
  EXPECT_EQ(FindParameter(params, "#bpas").id, 0x62706173u);
  EXPECT_EQ(FindParameter(params, "#13").id, 13u);
  // A name has to match in full; the beginning of "LF Gain" is not enough.
  EXPECT_THROW(FindParameter(params, "LF"), HostError);
  EXPECT_THROW(FindParameter(params, "#14"), HostError);
}

// One row of the table. For a refused value the last three fields are not looked at, and number
// counts only where isNumber is true.
struct ValueCase {
  const char* param;
  const char* value;
  bool accepted;
  bool isNumber;
  double number;
  const char* text;
};

class CheckValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(CheckValueTest, AcceptsWhatTheParameterTakes)
{
  const ValueCase& c = GetParam();
  const std::vector<ParameterInfo> params = Params();
  const ParameterInfo& p = FindParameter(params, c.param);
  if (!c.accepted) {
    EXPECT_THROW(CheckValue(p, c.value), HostError);
    // A refused value yields no result to compare, so the test ends here.
    return;
  }
  const CheckedValue v = CheckValue(p, c.value);
  EXPECT_EQ(v.isNumber, c.isNumber);
  if (c.isNumber) {
    EXPECT_DOUBLE_EQ(v.number, c.number);
  }
  EXPECT_EQ(v.text, c.text);
}

// The range includes its ends: 12 and -12 pass, -12.01 does not. "nan" needs a row of its own
// because comparisons with it are false, so a test for "below or above the range" would let it
// through. A switch takes 0.5 neither as a number nor as a text, "On" comes back as "on", and a
// number keeps its text as typed, such as "+12".
INSTANTIATE_TEST_SUITE_P(
  Table, CheckValueTest,
  ::testing::Values(ValueCase{"LF Gain", "6", true, true, 6.0, "6"}, ValueCase{"LF Gain", "+12", true, true, 12.0, "+12"},
                    ValueCase{"LF Gain", "-12", true, true, -12.0, "-12"},
                    ValueCase{"LF Gain", "-12.01", false, false, 0.0, ""},
                    ValueCase{"LF Gain", "13", false, false, 0.0, ""}, ValueCase{"LF Gain", "6dB", false, false, 0.0, ""},
                    ValueCase{"LF Gain", "nan", false, false, 0.0, ""}, ValueCase{"LF Gain", "inf", false, false, 0.0, ""},
                    ValueCase{"Bypass", "On", true, false, 0.0, "on"}, ValueCase{"Bypass", "1", true, true, 1.0, "1"},
                    ValueCase{"Bypass", "0.5", false, false, 0.0, ""}, ValueCase{"Bypass", "maybe", false, false, 0.0, ""},
                    ValueCase{"#bpas", "on", true, false, 0.0, "on"}, ValueCase{"Mystery", "1e9", true, true, 1e9, "1e9"},
                    ValueCase{"Mystery", "loud", true, false, 0.0, "loud"}));

TEST(ParameterAssignment, FormatsNumbersPlainly)
{
  EXPECT_EQ(FormatNumber(20.0), "20");
  EXPECT_EQ(FormatNumber(-12.0), "-12");
  // The shortest text is wanted, not the digits of the nearest double, and 20000 must not turn
  // into an exponent.
  EXPECT_EQ(FormatNumber(0.1), "0.1");
  EXPECT_EQ(FormatNumber(20000.0), "20000");
  EXPECT_EQ(FormatNumber(2.5178), "2.5178");
}

} // namespace
