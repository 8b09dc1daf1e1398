// How the graphics object routes mouse input to its controls and change gestures to the
// plug-in base.
#include <gtest/gtest.h>

#include <vector>

#include "platform/igraphics/IGraphicsHostHooks.h"
#include "tests/igraphics/TestEditor.h"

namespace {

const IMouseMod kNone{};
const IMouseMod kLeft{true, false, false, false, false};
const IMouseMod kRight{false, true, false, false, false};
const IMouseMod kCtrl{true, false, false, true, false};

// Gain knob (10, 10, 30, 30), Toggle switch (50, 10, 60, 30), Freq knob (100, 40, 120, 60).
constexpr int kGainX = 20, kGainY = 20;
constexpr int kToggleX = 55, kToggleY = 20;
constexpr int kFreqX = 110, kFreqY = 50;
constexpr int kBackgroundX = 150, kBackgroundY = 90;

class RecordingHooks : public IGraphicsHostHooks {
public:
  bool OnParamContextMenu(int paramIdx, int x, int y) override
  {
    menus.push_back({paramIdx, x, y});
    return takeMenu;
  }
  bool OfferPressToHost(int paramIdx, const IMouseMod& mod) override
  {
    offers.push_back({paramIdx, mod.C ? 1 : 0, 0});
    return takePress;
  }
  struct Seen {
    int paramIdx, a, b;
  };
  std::vector<Seen> menus, offers;
  bool takeMenu = false;
  bool takePress = false;
};

}  // namespace

TEST(IGraphicsMouse, PressDragReleaseMakeOneGesture)
{
  TestEditor e;
  e.gfx->OnMouseDown(kGainX, kGainY, kLeft);
  EXPECT_EQ(e.gfx->GetMouseCapture(), 1);
  // A plain press changes nothing; the gesture begins.
  EXPECT_EQ(e.plug.TakeCalls(), std::vector<PlugCall>{Begin(TestPlug::kGain)});
  // Up 2 pixels on a 20-pixel knob with gearing 4: 2 / 20 / 4 = 0.025.
  e.gfx->OnMouseMove(kGainX, kGainY - 2, kLeft);
  // The same position again is no drag.
  e.gfx->OnMouseMove(kGainX, kGainY - 2, kLeft);
  // The holder keeps the mouse outside its rectangle.
  e.gfx->OnMouseMove(kFreqX, kGainY - 6, kLeft);
  e.gfx->OnMouseUp(kFreqX, kFreqY, kLeft);
  EXPECT_EQ(e.gfx->GetMouseCapture(), -1);
  EXPECT_NEAR(e.gain->GetValue(), 0.5 + 0.025 + 0.05, 1e-12);
  const std::vector<PlugCall> calls = e.plug.TakeCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, PlugCall::kSet);
  EXPECT_NEAR(calls[0].value, 0.525, 1e-12);
  EXPECT_NEAR(calls[1].value, 0.575, 1e-12);
  // The release pushes the final value inside the gesture, then the gesture ends.
  EXPECT_EQ(calls[2], Set(TestPlug::kGain, e.gain->GetValue()));
  EXPECT_EQ(calls[3], End(TestPlug::kGain));
  EXPECT_EQ(e.freq->GetValue(), e.freq->GetDefaultValue());
}

TEST(IGraphicsMouse, MoveWithoutAButtonIsNoDrag)
{
  TestEditor e;
  e.gfx->OnMouseDown(kGainX, kGainY, kLeft);
  e.plug.TakeCalls();
  e.gfx->OnMouseMove(kGainX, kGainY - 10, kNone);
  EXPECT_EQ(e.gain->GetValue(), 0.5);
  // The right button drags as well.
  e.gfx->OnMouseMove(kGainX, kGainY - 8, kRight);
  EXPECT_NEAR(e.gain->GetValue(), 0.5 + 0.1, 1e-12);
  // Without a holder nothing is dragged.
  e.gfx->OnMouseUp(kGainX, kGainY, kLeft);
  e.plug.TakeCalls();
  e.gfx->OnMouseMove(kGainX, kGainY - 30, kLeft);
  EXPECT_TRUE(e.plug.calls.empty());
}

TEST(IGraphicsMouse, BackgroundTakesPressesOutsideEveryControl)
{
  TestEditor e;
  e.gfx->OnMouseDown(kBackgroundX, kBackgroundY, kCtrl);
  EXPECT_EQ(e.gfx->GetMouseCapture(), 0);
  e.gfx->OnMouseMove(kBackgroundX, kBackgroundY - 40, kCtrl);
  e.gfx->OnMouseWheel(kBackgroundX, kBackgroundY, kNone, 120);
  e.gfx->OnMouseUp(kBackgroundX, kBackgroundY, kCtrl);
  e.gfx->OnMouseDblClick(kBackgroundX, kBackgroundY, kLeft);
  e.gfx->OnMouseUp(kBackgroundX, kBackgroundY, kLeft);
  // No gesture, no value, no parameter change.
  EXPECT_TRUE(e.plug.calls.empty());
  EXPECT_EQ(e.plug.GetParam(TestPlug::kGain)->Value(), 0.0);
  EXPECT_EQ(e.gfx->GetTextEntry(), nullptr);
  // Outside the background too there is no control at all.
  e.gfx->OnMouseDown(TestEditor::kW + 5, 5, kLeft);
  EXPECT_EQ(e.gfx->GetMouseCapture(), -1);
  EXPECT_TRUE(e.plug.calls.empty());
}

TEST(IGraphicsMouse, RightPressBeginsAGestureLikeTheLeft)
{
  TestEditor e;
  e.gfx->OnMouseDown(kToggleX, kToggleY, kRight);
  e.gfx->OnMouseUp(kToggleX, kToggleY, kRight);
  EXPECT_EQ(e.plug.TakeCalls(),
            (std::vector<PlugCall>{Begin(TestPlug::kToggle), Set(TestPlug::kToggle, 1.0), End(TestPlug::kToggle)}));
}

TEST(IGraphicsMouse, HiddenAndGrayedControlsLetPressesThrough)
{
  TestEditor e;
  // A control drawn over the Gain knob takes its presses while it is shown.
  auto cover = std::make_unique<IControl>(&e.plug, IRECT(0, 0, 40, 40), TestPlug::kFreq);
  IControl* over = cover.get();
  e.gfx->AttachControl(std::move(cover));
  EXPECT_EQ(e.gfx->GetMouseControlIdx(kGainX, kGainY), 4);
  over->Hide(true);
  EXPECT_EQ(e.gfx->GetMouseControlIdx(kGainX, kGainY), 1);
  over->Hide(false);
  over->GrayOut(true);
  EXPECT_EQ(e.gfx->GetMouseControlIdx(kGainX, kGainY), 1);
  e.gain->GrayOut(true);
  EXPECT_EQ(e.gfx->GetMouseControlIdx(kGainX, kGainY), 0);
  // Right and bottom edges are outside.
  EXPECT_EQ(e.gfx->GetMouseControlIdx(30, 20), 0);
  EXPECT_EQ(e.gfx->GetMouseControlIdx(20, 30), 0);
  EXPECT_EQ(e.gfx->GetMouseControlIdx(10, 10), 0);
}

TEST(IGraphicsMouse, DoubleClickOnAKnobOpensTheFieldWithoutAGesture)
{
  TestEditor e;
  EXPECT_FALSE(e.gfx->OnMouseDblClick(kFreqX, kFreqY, kLeft));
  ASSERT_NE(e.gfx->GetTextEntry(), nullptr);
  EXPECT_EQ(e.gfx->GetTextEntry()->GetControl(), e.freq);
  EXPECT_EQ(e.gfx->GetTextEntry()->GetString(), "1000.00");
  EXPECT_TRUE(e.gfx->GetTextEntry()->IsNumericOnly());
  EXPECT_TRUE(e.plug.calls.empty());
  // A second double click while the field is open opens no other field.
  e.gfx->OnMouseDblClick(kGainX, kGainY, kLeft);
  EXPECT_EQ(e.gfx->GetTextEntry()->GetControl(), e.freq);
}

TEST(IGraphicsMouse, DoubleClickOnASwitchLeavesItAsItWas)
{
  TestEditor e;
  // A double click arrives as press, release, double click, release.
  e.gfx->OnMouseDown(kToggleX, kToggleY, kLeft);
  e.gfx->OnMouseUp(kToggleX, kToggleY, kLeft);
  e.gfx->OnMouseDblClick(kToggleX, kToggleY, kLeft);
  EXPECT_EQ(e.gfx->GetMouseCapture(), -1);
  EXPECT_EQ(e.gfx->GetTextEntry(), nullptr);
  e.gfx->OnMouseUp(kToggleX, kToggleY, kLeft);
  EXPECT_EQ(e.toggle->GetValue(), 0.0);
  // The double click toggles back without a gesture of its own; the release after it still
  // goes to the topmost control, which ends a gesture there.
  EXPECT_EQ(e.plug.TakeCalls(), (std::vector<PlugCall>{Begin(TestPlug::kToggle), Set(TestPlug::kToggle, 1.0),
                                                        End(TestPlug::kToggle), Set(TestPlug::kToggle, 0.0),
                                                        End(TestPlug::kToggle)}));
}

TEST(IGraphicsMouse, DoubleClickCountedAsSingleClickTakesTheMouse)
{
  TestEditor e;
  e.toggle->SetMouseDblAsSingleClick(true);
  EXPECT_TRUE(e.gfx->OnMouseDblClick(kToggleX, kToggleY, kLeft));
  EXPECT_EQ(e.gfx->GetMouseCapture(), 2);
  EXPECT_EQ(e.toggle->GetValue(), 1.0);
  EXPECT_EQ(e.plug.TakeCalls(), std::vector<PlugCall>{Set(TestPlug::kToggle, 1.0)});
}

TEST(IGraphicsMouse, WheelGoesToTheHolderOrTheTopmostControl)
{
  TestEditor e;
  e.gfx->OnMouseWheel(kGainX, kGainY, kNone, 240);
  EXPECT_NEAR(e.gain->GetValue(), 0.52, 1e-12);
  // Below one notch nothing moves, but the unchanged value is still pushed.
  e.plug.TakeCalls();
  e.gfx->OnMouseWheel(kGainX, kGainY, kNone, 119);
  e.gfx->OnMouseWheel(kGainX, kGainY, kNone, -119);
  EXPECT_NEAR(e.gain->GetValue(), 0.52, 1e-12);
  EXPECT_EQ(e.plug.TakeCalls(),
            (std::vector<PlugCall>{Set(TestPlug::kGain, e.gain->GetValue()), Set(TestPlug::kGain, e.gain->GetValue())}));
  // Truncated toward zero: -250 is two notches down.
  e.gfx->OnMouseWheel(kGainX, kGainY, kNone, -250);
  EXPECT_NEAR(e.gain->GetValue(), 0.50, 1e-12);
  // While the Freq knob holds the mouse it gets the wheel wherever the pointer is.
  e.gfx->OnMouseDown(kFreqX, kFreqY, kLeft);
  e.gfx->OnMouseWheel(kGainX, kGainY, kNone, 120);
  EXPECT_NEAR(e.gain->GetValue(), 0.50, 1e-12);
  EXPECT_NEAR(e.freq->GetValue(), e.freq->GetDefaultValue() + 0.01, 1e-12);
}

TEST(IGraphicsMouse, KeysAreLeftToTheHost)
{
  TestEditor e;
  EXPECT_FALSE(e.gfx->OnKeyDown(kGainX, kGainY, 'a'));
  EXPECT_TRUE(e.plug.calls.empty());
}

TEST(IGraphicsMouse, HostHooksSeeParameterPressesFirst)
{
  TestEditor e;
  RecordingHooks hooks;
  e.gfx->SetHostHooks(&hooks);

  // A host that opens its context menu on a right press: the press goes no further.
  hooks.takeMenu = true;
  e.gfx->OnMouseDown(kGainX, kGainY, kRight);
  ASSERT_EQ(hooks.menus.size(), 1u);
  EXPECT_EQ(hooks.menus[0].paramIdx, TestPlug::kGain);
  EXPECT_EQ(hooks.menus[0].a, kGainX);
  EXPECT_EQ(e.gfx->GetMouseCapture(), -1);
  EXPECT_TRUE(e.plug.calls.empty());
  // A left press is no context menu request, and a host that takes presses takes it.
  hooks.takePress = true;
  e.gfx->OnMouseDown(kToggleX, kToggleY, kCtrl);
  EXPECT_EQ(hooks.menus.size(), 1u);
  ASSERT_EQ(hooks.offers.size(), 1u);
  EXPECT_EQ(hooks.offers[0].paramIdx, TestPlug::kToggle);
  EXPECT_EQ(hooks.offers[0].a, 1);
  EXPECT_EQ(e.toggle->GetValue(), 0.0);
  EXPECT_TRUE(e.plug.calls.empty());
  // Presses on the background are never offered.
  e.gfx->OnMouseDown(kBackgroundX, kBackgroundY, kLeft);
  EXPECT_EQ(hooks.offers.size(), 1u);
  // A host that declines: the press goes on as usual.
  hooks.takeMenu = hooks.takePress = false;
  e.gfx->OnMouseDown(kToggleX, kToggleY, kRight);
  EXPECT_EQ(hooks.menus.size(), 2u);
  EXPECT_EQ(hooks.offers.size(), 2u);
  EXPECT_EQ(e.plug.TakeCalls(), (std::vector<PlugCall>{Begin(TestPlug::kToggle), Set(TestPlug::kToggle, 1.0)}));
}

TEST(IGraphicsMouse, SetFromThePlugInReachesEveryBoundControl)
{
  TestEditor e;
  IKnobMultiControl* second = new IKnobMultiControl(&e.plug, 150, 40, TestPlug::kGain, e.gain->GetBitmap());
  e.gfx->AttachControl(second);
  e.gfx->SetParameterFromPlug(TestPlug::kGain, 6.0, false);
  EXPECT_EQ(e.gain->GetValue(), 0.75);
  EXPECT_EQ(second->GetValue(), 0.75);
  // A plain value is limited to the range first; a normalised one is taken as it is.
  e.gfx->SetParameterFromPlug(TestPlug::kGain, 40.0, false);
  EXPECT_EQ(e.gain->GetValue(), 1.0);
  e.gfx->SetParameterFromPlug(TestPlug::kGain, 0.125, true);
  EXPECT_EQ(second->GetValue(), 0.125);
  EXPECT_EQ(e.freq->GetValue(), e.freq->GetDefaultValue());
  // Unknown parameters reach nothing.
  e.gfx->SetParameterFromPlug(99, 1.0, false);
  e.gfx->SetParameterFromPlug(-1, 1.0, false);
  EXPECT_EQ(e.gfx->GetControl(0)->GetValue(), 0.0);
  EXPECT_TRUE(e.plug.calls.empty());
}
