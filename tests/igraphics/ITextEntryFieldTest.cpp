/*
 * Builds text entry fields directly, with no graphics object or real control, and checks their
 * geometry, selection, character filter, length limit and editing. Keys go in one at a time
 * through TypeChar, which handles Backspace and Enter as well as text. Each test makes its own
 * field, whose text starts out fully selected, so the first key or deletion acts on all of it
 * unless the caret is moved first.
 */
#include "platform/igraphics/ITextEntryField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ITextEntryField MakeField(std::string text, bool numericOnly = true)
{
  return ITextEntryField(nullptr, 0, IRECT(93, 30, 148, 85), std::move(text), IText(), numericOnly);
}

void Type(ITextEntryField& field, const std::string& keys)
{
  for (char c : keys) field.TypeChar(c);
}

}  // namespace

TEST(ITextEntryField, GeometryAroundTheControlCentre)
{
  struct Case {
    IRECT control;
    IRECT field;
  };
  // The field reaches 18 pixels left and right of the truncated centre and 8 above and below it:
  // (120, 57) gives 102 to 138 and 49 to 65. The created size is one more than each difference, 37
  // by 17.
  const Case cases[] = {
    // "LP Freq": centre (120.5, 57.5) truncates to (120, 57).
    {{93, 30, 148, 85}, {102, 49, 138, 65}},
    {{316, 115, 371, 170}, {325, 134, 361, 150}},
    // Truncation goes toward zero.
    {{-5, -5, 0, 0}, {-20, -10, 16, 6}},
    // The centre is computed in 32-bit float: 33554435 rounds to 33554436 before halving.
    {{0, 0, 33554435, 10}, {16777218 - 18, -3, 16777218 + 18, 13}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ITextEntryField::RectFor(c.control), c.field);
    const ITextEntryField field(nullptr, 0, c.control, "", IText(), true);
    EXPECT_EQ(field.GetRECT(), c.field);
    EXPECT_EQ(field.CreatedWidth(), 37);
    EXPECT_EQ(field.CreatedHeight(), 17);
  }
}

TEST(ITextEntryField, OpensWithTheTextAllSelectedAndFocused)
{
  const ITextEntryField field = MakeField("20000.00");
  EXPECT_EQ(field.GetString(), "20000.00");
  EXPECT_EQ(field.SelectionStart(), 0);
  EXPECT_EQ(field.SelectionEnd(), 8);
  EXPECT_TRUE(field.HasFocus());
  EXPECT_FALSE(field.CommitPending());
  EXPECT_EQ(field.MaxLength(), 12);
  EXPECT_STREQ(field.GetTextStyle().mFont, "Verdana");
  EXPECT_EQ(field.GetTextStyle().mSize, 12);
}

TEST(ITextEntryField, TypingReplacesTheSelection)
{
  ITextEntryField field = MakeField("1000.00");
  Type(field, "250");
  EXPECT_EQ(field.GetString(), "250");
  EXPECT_EQ(field.Caret(), 3);
}

TEST(ITextEntryField, ContinuousFilterDropsAllButNumberCharacters)
{
  // Signs and points are kept wherever they stand, so the result need not be a valid number. The
  // space, the exponent letter and the comma are dropped.
  ITextEntryField field = MakeField("");
  Type(field, "a1b+2-c.3 e,x");
  EXPECT_EQ(field.GetString(), "1+2-.3");
  // Any printable character goes into a field that does not filter.
  ITextEntryField free = MakeField("", false);
  Type(free, "on x");
  EXPECT_EQ(free.GetString(), "on x");
  EXPECT_FALSE(free.TypeChar('\x01'));
}

TEST(ITextEntryField, AcceptsAtMostTwelveCharacters)
{
  ITextEntryField field = MakeField("");
  Type(field, "12345678901234");
  EXPECT_EQ(field.GetString(), "123456789012");
  EXPECT_FALSE(field.TypeChar('5'));
  // With a selection the replaced characters make room.
  field.MoveCaret(-1, true);
  EXPECT_TRUE(field.TypeChar('9'));
  EXPECT_EQ(field.GetString(), "123456789019");
}

TEST(ITextEntryField, BackspaceDeleteAndCaret)
{
  ITextEntryField field = MakeField("123");
  // Moving the caret drops the opening selection; otherwise the backspace would remove all three
  // characters.
  field.MoveCaretEnd();
  field.TypeChar('\b');
  EXPECT_EQ(field.GetString(), "12");
  field.MoveCaretHome();
  field.Backspace();  // nothing before the caret
  field.Delete();
  EXPECT_EQ(field.GetString(), "2");
  field.SelectAll();
  field.Backspace();
  EXPECT_EQ(field.GetString(), "");
  Type(field, "45");
  field.MoveCaret(-1);
  field.TypeChar('.');
  EXPECT_EQ(field.GetString(), "4.5");
}

TEST(ITextEntryField, EnterMarksACommit)
{
  ITextEntryField field = MakeField("1");
  // Enter is accepted but not inserted, so the selected "1" is not replaced.
  EXPECT_TRUE(field.TypeChar('\r'));
  EXPECT_TRUE(field.CommitPending());
  EXPECT_EQ(field.GetString(), "1");
}
