// The framework classes under the VST3 layer, on their own: text fields, stream I/O and
// the parameter classes' conversions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/vst3sdk/framework/ParameterContainer.h"
#include "platform/vst3sdk/framework/RangeParameter.h"
#include "platform/vst3sdk/framework/StreamIO.h"
#include "platform/vst3sdk/framework/StringListParameter.h"
#include "platform/vst3sdk/framework/UString.h"
#include "tests/hosts/vst3/HostStream.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(UStringTest, Utf8IntoUtf16Fields)
{
  // Capacity counts UTF-16 units including the terminator, so 4 leaves room for "abc". The
  // character beyond U+FFFF takes two units: after "ab" it would need 5 with the terminator.
  struct Case {
    const char* utf8;
    int32 capacity;
    std::u16string expected;
  } const cases[] = {
    {"Orvek", 128, u"Orvek"},
    {"d\xC3\xA9j\xC3\xA0", 128, u"d\u00E9j\u00E0"},
    {"\xF0\x9F\x8E\x9A", 128, u"\U0001F39A"},
    {"a\xC3", 128, u"a\uFFFD"},
    // An overlong form is one malformed sequence.
    {"\xC0\x80", 128, u"\uFFFD"},
    {"abcdef", 4, u"abc"},
    // A pair that would not fit with the terminator is left out whole.
    {"ab\xF0\x9F\x8E\x9A", 4, u"ab"},
    {nullptr, 8, u""},
  };
  for (const Case& c : cases) {
    // Filling the field with 'x' means a terminator can only come from the conversion, also for
    // null input.
    std::vector<char16> field(static_cast<size_t>(c.capacity), u'x');
    UString::FromUTF8(c.utf8, field.data(), c.capacity);
    EXPECT_EQ(std::u16string(field.data()), c.expected) << (c.utf8 ? c.utf8 : "null");
  }
}

TEST(UStringTest, Utf16BackToUtf8)
{
  EXPECT_EQ(UString::ToUTF8(u"d\u00E9j\u00E0 \U0001F39A", 128), "d\xC3\xA9j\xC3\xA0 \xF0\x9F\x8E\x9A");
  // A high surrogate without its partner becomes U+FFFD, which is EF BF BD in UTF-8, and the text
  // after it survives.
  const char16 lone[] = {u'a', 0xD800, u'b', 0};
  // The literal is split because a hex escape takes in every hex digit that follows, and 'b' is
  // one.
  EXPECT_EQ(UString::ToUTF8(lone, 128), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(UString::ToUTF8(u"abcdef", 3), "abc");
}

TEST(UStringTest, EightBitFieldsAreTerminatedAndZeroFilled)
{
  char field[6];
  // Six bytes hold five characters and the terminator, which cuts the text after "Fx|EQ".
  std::memset(field, 'x', sizeof(field));
  UString::Copy("Fx|EQ|Filter", field, sizeof(field));
  EXPECT_STREQ(field, "Fx|EQ");
  UString::Copy("ab", field, sizeof(field));
  // The shorter copy lands on old content, so comparing all six bytes shows that the rest was
  // cleared. The explicit length keeps the zeros in the expected string.
  EXPECT_EQ(std::string(field, sizeof(field)), std::string("ab\0\0\0\0", 6));
  char16 wide[4];
  // Each byte becomes the code unit of the same number, 0xE9 giving U+00E9. The fourth character
  // gives way to the terminator.
  UString::Widen("\xE9t\xE9s", wide, 4);
  EXPECT_EQ(std::u16string(wide), u"\u00E9t\u00E9");
  // Only the low byte survives, so U+0141 becomes 0x41, and the count of 2 leaves out the 'b'.
  EXPECT_EQ(UString::LowBytes(u"\u0141ab", 2), "\x41" "a");
}

TEST(StreamIOTest, ReadsAcrossShortReadsAndStopsAtFailures)
{
  vst3host::HostStream chunked(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7});
  chunked.SetMaxReadChunk(2);
  uint8_t buffer[8] = {};
  // Seven bytes in reads of at most two need several calls. Asking for eight meets the end of the
  // stream, which gives a short count but is not a failure.
  const StreamIO::ReadResult all = StreamIO::ReadUpTo(&chunked, buffer, 8);
  EXPECT_EQ(all.bytesRead, 7);
  EXPECT_FALSE(all.failed);
  EXPECT_EQ(buffer[6], 7);

  vst3host::HostStream failing(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7});
  failing.SetMaxReadChunk(3);
  failing.FailReadsFrom(3);
  // The first read delivers three bytes and the next one fails. The bytes already read still
  // count, and the flag sets this apart from a plain end of stream.
  const StreamIO::ReadResult part = StreamIO::ReadUpTo(&failing, buffer, 6);
  EXPECT_EQ(part.bytesRead, 3);
  EXPECT_TRUE(part.failed);
  EXPECT_FALSE(StreamIO::ReadExactly(&failing, buffer, 1));
  EXPECT_FALSE(StreamIO::ReadExactly(nullptr, buffer, 1));
}

TEST(StreamIOTest, WritesAllOrReportsFailure)
{
  const uint8_t bytes[5] = {9, 8, 7, 6, 5};
  vst3host::HostStream good;
  EXPECT_TRUE(StreamIO::WriteAll(&good, bytes, 5));
  EXPECT_EQ(good.Bytes(), std::vector<uint8_t>(bytes, bytes + 5));
  vst3host::HostStream full;
  full.FailWritesFrom(4);
  EXPECT_FALSE(StreamIO::WriteAll(&full, bytes, 5));
  EXPECT_FALSE(StreamIO::WriteAll(nullptr, bytes, 5));
}

TEST(ParameterTest, SteppedPlainParameter)
{
  // Three steps mean four values, each a quarter of the range: 0.74 * 4 = 2.96 gives 2, and 1.0 *
  // 4 is capped at 3. Inputs outside 0 to 1 are clamped.
  Parameter preset("Preset", 1, "", 0.0, 3, ParameterInfo::kIsProgramChange);
  struct Case {
    double normalized;
    double plain;
  } const cases[] = {{0.0, 0}, {0.24, 0}, {0.25, 1}, {0.74, 2}, {0.75, 3}, {1.0, 3}, {-1.0, 0}, {2.0, 3}};
  for (const Case& c : cases) EXPECT_EQ(preset.toPlain(c.normalized), c.plain) << c.normalized;
  // The way back divides by the 3 steps, not the 4 values. It still round-trips: 2/3 * 4 = 2.67
  // gives 2 again.
  EXPECT_DOUBLE_EQ(preset.toNormalized(2), 2.0 / 3.0);
  // NaN is refused, while 1.5 is accepted and clamped to 1.0.
  EXPECT_FALSE(preset.setNormalized(std::nan("")));
  EXPECT_TRUE(preset.setNormalized(1.5));
  EXPECT_EQ(preset.getNormalized(), 1.0);
}

TEST(ParameterTest, RangeParameterIsLinearOverItsRange)
{
  RangeParameter gain("Gain", 2, "dB", -24.0, 12.0, 0.0);
  // The range is 36 wide and starts at -24, so 0 lies at 24/36 and the middle at -24 + 18 = -6.
  // Plain values below the range clamp to 0.
  EXPECT_DOUBLE_EQ(gain.getInfo().defaultNormalizedValue, 24.0 / 36.0);
  EXPECT_DOUBLE_EQ(gain.toPlain(0.5), -6.0);
  EXPECT_DOUBLE_EQ(gain.toNormalized(-30.0), 0.0);
  String128 text{};
  gain.setPrecision(2);
  gain.toString(0.5, text);
  EXPECT_EQ(std::u16string(text), u"-6.00");
  ParamValue value = 0.0;
  // Leading blanks and the unit after the number are ignored: (3 + 24) / 36 = 27/36. Text without
  // a number fails.
  const char16 typed[] = u"  3 dB";
  EXPECT_TRUE(gain.fromString(typed, value));
  EXPECT_DOUBLE_EQ(value, 27.0 / 36.0);
  EXPECT_FALSE(gain.fromString(u"dB", value));

  // Two steps over 0 to 10 allow 0, 5 and 10. 0.4 falls in the middle third and gives 5; 7.0 lies
  // between two steps and goes to the middle one, 0.5.
  RangeParameter steps("Steps", 3, "", 0.0, 10.0, 5.0, 2);
  EXPECT_DOUBLE_EQ(steps.toPlain(0.4), 5.0);
  EXPECT_DOUBLE_EQ(steps.toNormalized(7.0), 0.5);
}

TEST(ParameterTest, StringListNamesItsSteps)
{
  StringListParameter mode("Mode", 4);
  // Each entry after the first adds a step, so three entries make a step count of 2 and 0.5 names
  // the second.
  for (const char* entry : {"off", "soft", "hard"}) mode.appendString(entry);
  EXPECT_EQ(mode.getInfo().stepCount, 2);
  String128 text{};
  mode.toString(0.5, text);
  EXPECT_EQ(std::u16string(text), u"soft");
  mode.toString(1.0, text);
  EXPECT_EQ(std::u16string(text), u"hard");
  ParamValue value = -1.0;
  EXPECT_TRUE(mode.fromString(u"hard", value));
  EXPECT_DOUBLE_EQ(value, 1.0);
  // Matching is case-sensitive.
  EXPECT_FALSE(mode.fromString(u"Hard", value));
}

TEST(ParameterTest, ContainerFindsByPositionAndIdentifierAndRefusesDuplicates)
{
  ParameterContainer container;
  EXPECT_NE(container.addParameter(std::make_unique<Parameter>("A", 7)), nullptr);
  EXPECT_NE(container.addParameter(std::make_unique<Parameter>("B", 0x70727374)), nullptr);
  // ID 7 is taken, so the container returns null and its count stays at 2.
  EXPECT_EQ(container.addParameter(std::make_unique<Parameter>("C", 7)), nullptr);
  EXPECT_EQ(container.getParameterCount(), 2);
  EXPECT_EQ(container.getParameterByIndex(1)->getInfo().id, 0x70727374u);
  // Position follows the order of adding, and both ways of looking up lead to the same object.
  EXPECT_EQ(container.getParameter(7), container.getParameterByIndex(0));
  EXPECT_EQ(container.getParameter(8), nullptr);
  EXPECT_EQ(container.getParameterByIndex(2), nullptr);
  container.removeAll();
  EXPECT_EQ(container.getParameterCount(), 0);
  // Clearing must empty the lookup by ID too, or it would return a parameter that no longer
  // exists.
  EXPECT_EQ(container.getParameter(7), nullptr);
}

} // namespace
