#include "platform/igraphics/ParseTypedNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct Case {
  const char* text;
  double expected;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

const Case kCases[] = {
  {"1000", 1000.0},
  {"  12.5", 12.5},
  {"\t\n-3", -3.0},
  {"+7", 7.0},
  {".5", 0.5},
  {"5.", 5.0},
  {"-0.25", -0.25},
  {"1e3", 1000.0},
  {"1E-2", 0.01},
  // The number ends at the first character that cannot continue it.
  {"12abc", 12.0},
  {"1.2.3", 1.2},
  {"3-4", 3.0},
  {"1e", 1.0},
  {"1e+", 1.0},
  {"20000.00", 20000.0},
  // No number at all.
  {"", 0.0},
  {"abc", 0.0},
  {"-", 0.0},
  {"+", 0.0},
  {".", 0.0},
  {"+-5", 0.0},
  {"--5", 0.0},
  {" - 5", 0.0},
  // Words and hexadecimal, as strtod reads them.
  {"inf", kInf},
  {"-Infinity", -kInf},
  {"0x10", 16.0},
  {"0x.8", 0.5},
  {"0x", 0.0},
  {"0xg", 0.0},
  // A sign after "0x" ends the number "0".
  {"0x-2", 0.0},
  {"-0X-1p3", 0.0},
  {"0x+2", 0.0},
  // An exponent needs its digits; "p+-11" is none.
  {"0x1p+-11", 1.0},
  {"0x1p3", 8.0},
  {"0x1p", 1.0},
  // A NaN would poison the control value: it reads as no number.
  {"nan", 0.0},
  {"-nan(1)", 0.0},
  // Beyond the double range.
  {"1e999", kInf},
  {"-1e999", -kInf},
  {"1e-999", 0.0},
};

}  // namespace

TEST(ParseTypedNumber, ReadsLikeStrtod)
{
  for (const Case& c : kCases) EXPECT_EQ(ParseTypedNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseTypedNumber, ReadsOnlyTheFirst31Characters)
{
  const std::string digits31 = "1234567890123456789012345678901";
  ASSERT_EQ(digits31.size(), kMaxTypedNumberLength);
  EXPECT_EQ(ParseTypedNumber(digits31 + "999"), ParseTypedNumber(digits31));
  EXPECT_EQ(ParseTypedNumber(digits31), 1234567890123456789012345678901.0);
  // A number that only starts after the limit is not seen.
  EXPECT_EQ(ParseTypedNumber(std::string(31, ' ') + "5"), 0.0);
}

TEST(ParseTypedNumber, StopsAtAnEmbeddedNul)
{
  EXPECT_EQ(ParseTypedNumber(std::string_view("12\0" "34", 5)), 12.0);
  EXPECT_EQ(ParseTypedNumber(std::string_view()), 0.0);
}
