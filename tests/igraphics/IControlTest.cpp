// The controls' own reactions to events, values and frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/igraphics/IBitmapControl.h"
#include "tests/igraphics/TestEditor.h"

namespace {

const IMouseMod kLeft{true, false, false, false, false};
const IMouseMod kShift{true, false, true, false, false};
const IMouseMod kCtrl{true, false, false, true, false};

// Drags the control upward by `pixels`, one pixel per event, as a mouse would.
void DragUp(IControl& control, int pixels, const IMouseMod& mod = kLeft)
{
  for (int i = 0; i < pixels; ++i) control.OnMouseDrag(0, 0, 0, -1, mod);
}

}  // namespace

TEST(IBitmapFrame, FrameForValue)
{
  struct Case {
    double value;
    int frames;
    int frame;
  };
  const Case cases[] = {
    {0.0, 33, 1},
    {0.5, 33, 17},
    {1.0, 33, 33},
    {2.0 / 3.0, 33, 22},
    {1.9 / 3.9, 33, 17},
    // Frame k + 1 begins at (k - 0.5) / 32.
    {1.0 / 64.0, 33, 2},
    {1.0 / 64.0 - 1e-12, 33, 1},
    {1.5 / 32.0, 33, 3},
    {1.5 / 32.0 - 1e-12, 33, 2},
    {0.4999, 2, 1},
    {0.5, 2, 2},
    {1.0, 2, 2},
    {0.7, 1, 1},
    {-0.1, 33, 1},
    {1.5, 33, 33},
    {std::nan(""), 33, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(IBitmapFrameForValue(c.value, c.frames), c.frame) << c.value << " of " << c.frames;
}

TEST(IBitmapFrame, FrameOffsetRoundsInDouble)
{
  const IBitmap strip(nullptr, 55, 1815, 33);
  EXPECT_EQ(IBitmapFrameOffset(strip, 1), 0);
  EXPECT_EQ(IBitmapFrameOffset(strip, 2), 55);
  EXPECT_EQ(IBitmapFrameOffset(strip, 33), 1760);
  // 100 rows in 3 frames: 33.33 and 66.67 round to 33 and 67.
  const IBitmap odd(nullptr, 10, 100, 3);
  EXPECT_EQ(IBitmapFrameOffset(odd, 2), 33);
  EXPECT_EQ(IBitmapFrameOffset(odd, 3), 67);
  const IBitmap sideBySide(nullptr, 72, 48, 2, true);
  EXPECT_EQ(IBitmapFrameOffset(sideBySide, 2), 36);
  EXPECT_EQ(sideBySide.FrameWidth(), 36);
  EXPECT_EQ(sideBySide.FrameHeight(), 48);
}

TEST(IControl, RectangleAndSettingsFromTheBitmap)
{
  TestEditor e;
  EXPECT_EQ(e.gain->GetRECT(), IRECT(10, 10, 30, 30));
  EXPECT_EQ(e.gain->GetTargetRECT(), e.gain->GetRECT());
  EXPECT_EQ(e.toggle->GetRECT(), IRECT(50, 10, 60, 30));
  EXPECT_EQ(e.gain->GetDirection(), kVertical);
  EXPECT_EQ(e.gain->GetGearing(), 4.0);
  EXPECT_FALSE(e.gain->IsPromptDisabled());
  EXPECT_TRUE(e.toggle->IsPromptDisabled());
  EXPECT_EQ(e.gain->GetBlend().mMethod, IChannelBlend::kBlendAlpha);
  EXPECT_EQ(e.gain->GetBlend().mWeight, 1.0f);
  const IControl* background = e.gfx->GetControl(0);
  EXPECT_EQ(background->GetRECT(), IRECT(0, 0, 200, 100));
  EXPECT_EQ(background->ParamIdx(), -1);
  EXPECT_EQ(background->GetBlend().mMethod, IChannelBlend::kBlendCopy);
}

TEST(IControl, FirstSettingFromThePlugInBecomesTheDefault)
{
  TestEditor e;
  // Attaching set every control from its parameter: Gain 0 dB of -12..12.
  EXPECT_EQ(e.gain->GetValue(), 0.5);
  EXPECT_EQ(e.gain->GetDefaultValue(), 0.5);
  EXPECT_TRUE(e.plug.calls.empty());
  e.gain->SetClean();
  e.gain->SetValueFromPlug(0.75);
  EXPECT_EQ(e.gain->GetValue(), 0.75);
  EXPECT_EQ(e.gain->GetDefaultValue(), 0.5);
  EXPECT_TRUE(e.gain->IsDirty());
  // The same value again changes nothing and marks nothing.
  e.gain->SetClean();
  e.gain->SetValueFromPlug(0.75);
  EXPECT_FALSE(e.gain->IsDirty());
  // Set from the plug-in never hands anything back.
  EXPECT_TRUE(e.plug.calls.empty());
  // A control bound to no parameter is never set, so it has no default.
  EXPECT_EQ(e.gfx->GetControl(0)->GetDefaultValue(), -1.0);
}

TEST(IKnobControl, Drag220PixelsSweepsTheRange)
{
  TestEditor e;
  IKnobMultiControl knob(&e.plug, 0, 0, TestPlug::kGain, IBitmap(nullptr, 55, 1815, 33));
  knob.SetValue(0.0);
  DragUp(knob, 110);
  EXPECT_NEAR(knob.GetValue(), 0.5, 1e-12);
  DragUp(knob, 110);
  EXPECT_NEAR(knob.GetValue(), 1.0, 1e-12);
  // Further up it stays at 1, and the first pixel down moves it at once.
  DragUp(knob, 50);
  EXPECT_EQ(knob.GetValue(), 1.0);
  knob.OnMouseDrag(0, 0, 0, 1, kLeft);
  EXPECT_NEAR(knob.GetValue(), 1.0 - 1.0 / 220.0, 1e-12);
  // Down past the bottom stays at 0.
  knob.OnMouseDrag(0, 0, 0, 500, kLeft);
  EXPECT_EQ(knob.GetValue(), 0.0);
  // One big step is the same as many small ones.
  knob.OnMouseDrag(0, 0, 0, -55, kLeft);
  EXPECT_NEAR(knob.GetValue(), 0.25, 1e-12);
  // Every drag pushed its value.
  EXPECT_EQ(e.plug.calls.size(), 110u + 110u + 50u + 1u + 1u + 1u);
  EXPECT_EQ(e.plug.calls.back(), Set(TestPlug::kGain, knob.GetValue()));
}

TEST(IKnobControl, ShiftOrCtrlMakeTheDragTenTimesFiner)
{
  TestEditor e;
  for (const IMouseMod& mod : {kShift, kCtrl}) {
    IKnobMultiControl knob(&e.plug, 0, 0, TestPlug::kGain, IBitmap(nullptr, 55, 1815, 33));
    knob.SetValue(0.0);
    DragUp(knob, 220, mod);
    EXPECT_NEAR(knob.GetValue(), 0.1, 1e-12);
  }
}

TEST(IKnobControl, HorizontalKnobUsesTheWidth)
{
  TestEditor e;
  IKnobMultiControl knob(&e.plug, 0, 0, TestPlug::kGain, IBitmap(nullptr, 55, 1815, 33), kHorizontal, 2.0);
  knob.SetValue(0.5);
  knob.OnMouseDrag(0, 0, 11, -30, kLeft);
  // dX / (right - left) / gearing = 11 / 55 / 2: moving right raises it; dY plays no part.
  EXPECT_NEAR(knob.GetValue(), 0.5 + 0.1, 1e-12);
}

TEST(IKnobControl, AKnobWithoutExtentDoesNotMove)
{
  TestEditor e;
  IKnobControl knob(&e.plug, IRECT(5, 5, 5, 5), TestPlug::kGain);
  knob.SetValue(0.3);
  knob.OnMouseDrag(0, 0, 3, 3, kLeft);
  EXPECT_EQ(knob.GetValue(), 0.3);
}

TEST(IKnobMultiControl, ReleasePushesTheValueAgain)
{
  TestEditor e;
  e.gain->SetValue(0.25);
  e.gain->OnMouseUp(0, 0, kLeft);
  EXPECT_EQ(e.plug.TakeCalls(), std::vector<PlugCall>{Set(TestPlug::kGain, 0.25)});
  // The plain bitmap switch does nothing on release.
  e.toggle->OnMouseUp(0, 0, kLeft);
  EXPECT_TRUE(e.plug.calls.empty());
}

TEST(IControl, CtrlPressRestoresTheDefault)
{
  TestEditor e;
  e.gain->SetValue(0.9);
  e.gain->OnMouseDown(0, 0, kLeft);
  EXPECT_EQ(e.gain->GetValue(), 0.9);
  EXPECT_TRUE(e.plug.calls.empty());
  e.gain->OnMouseDown(0, 0, kCtrl);
  EXPECT_EQ(e.gain->GetValue(), 0.5);
  EXPECT_EQ(e.plug.TakeCalls(), std::vector<PlugCall>{Set(TestPlug::kGain, 0.5)});
  EXPECT_DOUBLE_EQ(e.plug.GetParam(TestPlug::kGain)->Value(), 0.0);
  // Without a default (never set from a parameter) the press changes nothing.
  IKnobMultiControl loose(&e.plug, 0, 0, TestPlug::kGain, IBitmap(nullptr, 55, 1815, 33));
  loose.SetValue(0.9);
  loose.OnMouseDown(0, 0, kCtrl);
  EXPECT_EQ(loose.GetValue(), 0.9);
  EXPECT_TRUE(e.plug.calls.empty());
}

TEST(IKnobControl, WheelNotches)
{
  struct Case {
    IMouseMod mod;
    int notches;
    double change;
  };
  const Case cases[] = {
    {kLeft, 1, 0.01},  {kLeft, -3, -0.03}, {kShift, 1, 0.001},
    {kCtrl, -2, -0.002}, {kLeft, 0, 0.0},
  };
  TestEditor e;
  for (const Case& c : cases) {
    e.gain->SetValue(0.5);
    e.gain->OnMouseWheel(0, 0, c.mod, c.notches);
    EXPECT_NEAR(e.gain->GetValue(), 0.5 + c.change, 1e-12) << c.notches;
    // Also zero notches push the (unchanged) value.
    EXPECT_EQ(e.plug.TakeCalls(), std::vector<PlugCall>{Set(TestPlug::kGain, e.gain->GetValue())});
  }
}

TEST(ISwitchControl, PressToggles)
{
  TestEditor e;
  ASSERT_EQ(e.toggle->GetValue(), 0.0);
  e.toggle->OnMouseDown(0, 0, kLeft);
  EXPECT_EQ(e.toggle->GetValue(), 1.0);
  EXPECT_EQ(e.toggle->Frame(), 2);
  EXPECT_EQ(e.plug.GetParam(TestPlug::kToggle)->Value(), 1.0);
  e.toggle->OnMouseDown(0, 0, kLeft);
  EXPECT_EQ(e.toggle->GetValue(), 0.0);
  EXPECT_EQ(e.toggle->Frame(), 1);
  // The double click event does what a press does.
  e.toggle->OnMouseDblClick(0, 0, kLeft);
  EXPECT_EQ(e.toggle->GetValue(), 1.0);
  EXPECT_EQ(e.plug.TakeCalls(), (std::vector<PlugCall>{Set(TestPlug::kToggle, 1.0), Set(TestPlug::kToggle, 0.0),
                                                        Set(TestPlug::kToggle, 1.0)}));
  // Ctrl makes no difference to a switch: it toggles.
  e.toggle->OnMouseDown(0, 0, kCtrl);
  EXPECT_EQ(e.toggle->GetValue(), 0.0);
}

TEST(ISwitchControl, WheelThenPressWrapsPast1001)
{
  TestEditor e;
  for (int i = 0; i < 30; ++i) e.toggle->OnMouseWheel(0, 0, kLeft, 1);
  EXPECT_NEAR(e.toggle->GetValue(), 0.3, 1e-12);
  EXPECT_EQ(e.toggle->Frame(), 1);
  EXPECT_EQ(e.plug.GetParam(TestPlug::kToggle)->Value(), 0.0);
  // 1.3 is above 1.001, so the switch goes to 0 and stays off.
  e.toggle->OnMouseDown(0, 0, kLeft);
  EXPECT_EQ(e.toggle->GetValue(), 0.0);
  EXPECT_EQ(e.plug.GetParam(TestPlug::kToggle)->Value(), 0.0);
  // Wheeled up to 0.5 the switch shows frame 2 and the parameter turns on.
  for (int i = 0; i < 50; ++i) e.toggle->OnMouseWheel(0, 0, kLeft, 1);
  EXPECT_EQ(e.toggle->Frame(), 2);
  EXPECT_EQ(e.plug.GetParam(TestPlug::kToggle)->Value(), 1.0);
}

TEST(ISwitchControl, StepFollowsTheFrameCount)
{
  TestEditor e;
  const double cases[][2] = {{3, 0.5}, {5, 0.25}, {1, 1.0}};
  for (const auto& c : cases) {
    ISwitchControl sw(&e.plug, 0, 0, -1, IBitmap(nullptr, 10, 10 * static_cast<int>(c[0]), static_cast<int>(c[0])));
    std::vector<double> seen;
    for (int i = 0; i < static_cast<int>(c[0]); ++i) {
      sw.OnMouseDown(0, 0, kLeft);
      seen.push_back(sw.GetValue());
    }
    EXPECT_NEAR(seen.front(), c[1], 1e-12) << c[0] << " frames";
    // After stepping through every frame it wraps to 0.
    EXPECT_EQ(seen.back(), c[0] < 2 ? 1.0 : 0.0) << c[0] << " frames";
  }
}

TEST(IControl, PushLimitsToTheUnitRange)
{
  TestEditor e;
  const double cases[][2] = {{-0.5, 0.0}, {1.5, 1.0}, {0.25, 0.25}, {std::nan(""), 0.0}};
  for (const auto& c : cases) {
    e.gain->SetValue(c[0]);
    e.gain->SetDirty();
    EXPECT_EQ(e.gain->GetValue(), c[1]);
    EXPECT_EQ(e.plug.TakeCalls(), std::vector<PlugCall>{Set(TestPlug::kGain, c[1])});
  }
  // A control without a parameter pushes nothing.
  e.gfx->GetControl(0)->SetDirty();
  EXPECT_TRUE(e.plug.calls.empty());
}

TEST(IControl, TypedValuePushedOnlyWhenItDiffers)
{
  TestEditor e;
  e.gain->SetValueFromUserInput(0.5);
  EXPECT_TRUE(e.plug.calls.empty());
  e.gain->SetValueFromUserInput(0.75);
  EXPECT_EQ(e.plug.TakeCalls(), std::vector<PlugCall>{Set(TestPlug::kGain, 0.75)});
}
