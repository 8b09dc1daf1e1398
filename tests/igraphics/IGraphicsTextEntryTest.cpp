// The text entry field as the graphics object runs it: opening, committing on the timer
// tick and the ways it closes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/igraphics/TestEditor.h"

namespace {

const IMouseMod kLeft{true, false, false, false, false};
constexpr int kFreqX = 110, kFreqY = 50;

void Type(ITextEntryField& field, const std::string& keys)
{
  for (char c : keys) field.TypeChar(c);
}

}  // namespace

TEST(IGraphicsTextEntry, EnterCommitsOnTheNextTick)
{
  TestEditor e;
  e.gfx->OnMouseDblClick(kFreqX, kFreqY, kLeft);
  ITextEntryField* field = e.gfx->GetTextEntry();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetRECT(), IRECT(92, 42, 128, 58));
  Type(*field, "2000\r");
  EXPECT_EQ(e.plug.GetParam(TestPlug::kFreq)->Value(), 1000.0);
  e.gfx->OnTimerTick();
  EXPECT_EQ(e.gfx->GetTextEntry(), nullptr);
  const double expected = std::pow(1800.0 / 2300.0, 1.0);
  EXPECT_NEAR(e.freq->GetValue(), expected, 1e-12);
  EXPECT_NEAR(e.plug.GetParam(TestPlug::kFreq)->Value(), 2000.0, 1e-9);
  // No gesture surrounds a typed value.
  EXPECT_EQ(e.plug.TakeCalls(), std::vector<PlugCall>{Set(TestPlug::kFreq, e.freq->GetValue())});
}

TEST(IGraphicsTextEntry, TypedValuesAreLimitedToTheRange)
{
  struct Case {
    const char* typed;
    double value;
  };
  // Text without a number gives 0, limited to the range like any other number.
  const Case cases[] = {{"", 200.0}, {"-", 200.0}, {"99999", 2500.0}, {"  450.5", 450.5}, {"150", 200.0}};
  for (const Case& c : cases) {
    TestEditor e;
    e.gfx->OnMouseDblClick(kFreqX, kFreqY, kLeft);
    ITextEntryField* field = e.gfx->GetTextEntry();
    ASSERT_NE(field, nullptr);
    field->SelectAll();
    field->Backspace();
    Type(*field, c.typed);
    field->Commit();
    e.gfx->OnTimerTick();
    EXPECT_NEAR(e.plug.GetParam(TestPlug::kFreq)->Value(), c.value, 1e-9) << '"' << c.typed << '"';
  }
}

TEST(IGraphicsTextEntry, UnchangedValueIsNotPushed)
{
  TestEditor e;
  e.gfx->OnMouseDblClick(kFreqX, kFreqY, kLeft);
  e.gfx->GetTextEntry()->Commit();
  e.gfx->OnTimerTick();
  EXPECT_EQ(e.gfx->GetTextEntry(), nullptr);
  EXPECT_TRUE(e.plug.calls.empty());
}

TEST(IGraphicsTextEntry, WithoutEnterTheTickLeavesTheFieldOpen)
{
  TestEditor e;
  e.gfx->OnMouseDblClick(kFreqX, kFreqY, kLeft);
  Type(*e.gfx->GetTextEntry(), "300");
  e.gfx->OnTimerTick();
  ASSERT_NE(e.gfx->GetTextEntry(), nullptr);
  EXPECT_EQ(e.plug.GetParam(TestPlug::kFreq)->Value(), 1000.0);
}

TEST(IGraphicsTextEntry, ClosesWithoutAChange)
{
  enum Way { kFocusLost, kWheel, kPress };
  for (Way way : {kFocusLost, kWheel, kPress}) {
    TestEditor e;
    e.gfx->OnMouseDblClick(kFreqX, kFreqY, kLeft);
    ITextEntryField* field = e.gfx->GetTextEntry();
    ASSERT_NE(field, nullptr);
    Type(*field, "300\r");
    const double gainBefore = e.gain->GetValue();
    switch (way) {
      case kFocusLost: e.gfx->OnTextEntryFocusLost(); break;
      // The wheel only closes the field: the knob under it does not move.
      case kWheel: e.gfx->OnMouseWheel(20, 20, IMouseMod(), 120); break;
      // The press goes on to the controls as usual.
      case kPress: e.gfx->OnMouseDown(20, 20, kLeft); break;
    }
    EXPECT_EQ(e.gfx->GetTextEntry(), nullptr) << way;
    e.gfx->OnTimerTick();
    EXPECT_EQ(e.plug.GetParam(TestPlug::kFreq)->Value(), 1000.0) << way;
    EXPECT_EQ(e.gain->GetValue(), gainBefore) << way;
    const std::vector<PlugCall> expected =
      way == kPress ? std::vector<PlugCall>{Begin(TestPlug::kGain)} : std::vector<PlugCall>{};
    EXPECT_EQ(e.plug.TakeCalls(), expected) << way;
  }
}

TEST(IGraphicsTextEntry, OnlyPromptingControlsWithAParameterOpenAField)
{
  TestEditor e;
  EXPECT_FALSE(e.gfx->PromptUserInput(e.toggle));
  EXPECT_FALSE(e.gfx->PromptUserInput(e.gfx->GetControl(0)));
  EXPECT_FALSE(e.gfx->PromptUserInput(nullptr));
  e.toggle->DisablePrompt(false);
  ASSERT_TRUE(e.gfx->PromptUserInput(e.toggle));
  // A switch parameter's field shows its display text and does not filter.
  EXPECT_EQ(e.gfx->GetTextEntry()->GetString(), "off");
  EXPECT_FALSE(e.gfx->GetTextEntry()->IsNumericOnly());
  EXPECT_FALSE(e.gfx->PromptUserInput(e.gain));
}
