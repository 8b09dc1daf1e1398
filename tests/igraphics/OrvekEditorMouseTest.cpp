// Working Orvek's editor with the mouse and the text entry field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/igraphics/IKnobMultiControl.h"
#include "tests/igraphics/OrvekEditorTesting.h"

namespace {

const IMouseMod kNone{};
const IMouseMod kLeft{true, false, false, false, false};
// Shift and Ctrl presses keep the first flag of kLeft set, so they are the same press with a
// modifier added.
const IMouseMod kShift{true, false, true, false, false};
const IMouseMod kCtrl{true, false, false, true, false};

// Presses the control's centre, drags it up `pixels` one pixel at a time and releases.
void DragUp(RecordingOrvek& plug, int n, int pixels, const IMouseMod& mod)
{
  IGraphics& gfx = plug.Gfx();
  const int x = CentreX(plug.Control(n));
  const int y = CentreY(plug.Control(n));
  gfx.OnMouseDown(x, y, mod);
  // Moving up means a smaller y. The release comes at the position of the last move, so it adds no
  // distance of its own.
  for (int i = 1; i <= pixels; ++i) gfx.OnMouseMove(x, y - i, mod);
  gfx.OnMouseUp(x, y - pixels, mod);
}

void Click(RecordingOrvek& plug, int n, const IMouseMod& mod = kLeft)
{
  const int x = CentreX(plug.Control(n));
  const int y = CentreY(plug.Control(n));
  plug.Gfx().OnMouseDown(x, y, mod);
  plug.Gfx().OnMouseUp(x, y, mod);
}

void DoubleClick(RecordingOrvek& plug, int n)
{
  // The centre is read once, so all four events hit the same point.
  const int x = CentreX(plug.Control(n));
  const int y = CentreY(plug.Control(n));
  IGraphics& gfx = plug.Gfx();
  // A double click arrives as press, release, double click, release. The first pair is an ordinary
  // click, so it has already acted on the control and recorded its calls before the double click
  // is handled.
  gfx.OnMouseDown(x, y, kLeft);
  gfx.OnMouseUp(x, y, kLeft);
  gfx.OnMouseDblClick(x, y, kLeft);
  gfx.OnMouseUp(x, y, kLeft);
}

}  // namespace

TEST_F(OrvekEditorTest, Drag220PixelsSweepsAKnob)
{
  struct Case {
    IMouseMod mod;
    int pixels;
    double value;
  };
  // A knob is 55 pixels high with a gearing of 4, so 55 * 4 = 220 pixels cover the whole range and
  // 110 cover half. Shift and Ctrl make the drag ten times finer, so 220 pixels give 0.1. The 400
  // pixel drag shows that the value stops at 1.
  const Case cases[] = {{kLeft, 220, 1.0}, {kLeft, 400, 1.0}, {kLeft, 110, 0.5}, {kShift, 220, 0.1}, {kCtrl, 220, 0.1}};
  for (const Case& c : cases) {
    RecordingOrvek plug;
    // "HP Freq" starts at its minimum, 0.
    DragUp(plug, kCtlHPFreq, c.pixels, c.mod);
    EXPECT_NEAR(plug.Control(kCtlHPFreq).GetValue(), c.value, 1e-9) << c.pixels;
    EXPECT_NEAR(plug.GetParam(kHPFreq)->GetNormalized(), c.value, 1e-9) << c.pixels;
    const std::vector<PlugCall> calls = plug.TakeCalls();
    // Must stay an assertion: front() and back() on an empty vector are undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), Begin(kHPFreq));
    EXPECT_EQ(calls.back(), End(kHPFreq));
    // One push per pixel and one more on the release; a Ctrl-press pushes the default first.
    EXPECT_EQ(calls.size(), static_cast<size_t>(c.pixels) + 3 + (c.mod.C ? 1 : 0));
  }
  RecordingOrvek plug;
  // The full sweep in the parameter's own units: normalized 1 is 650, and the knob shows the last
  // of its 33 frames.
  DragUp(plug, kCtlHPFreq, 220, kLeft);
  EXPECT_NEAR(plug.GetParam(kHPFreq)->Value(), 650.0, 1e-9);
  EXPECT_EQ(dynamic_cast<const IKnobMultiControl&>(plug.Control(kCtlHPFreq)).Frame(), 33);
}

TEST_F(OrvekEditorTest, CtrlPressOnOutputRestoresZeroDecibels)
{
  RecordingOrvek plug;
  // 50 pixels add 50 / 220, which takes the value from 2/3 to about 0.894, well away from the
  // default that the Ctrl-press has to bring back.
  DragUp(plug, kCtlOutput, 50, kLeft);
  ASSERT_GT(plug.GetParam(kOutput)->Value(), 5.0);
  // Drops the calls of the drag so that the comparison below sees the Ctrl-press alone.
  plug.TakeCalls();
  plug.Gfx().OnMouseDown(CentreX(plug.Control(kCtlOutput)), CentreY(plug.Control(kCtlOutput)), kCtrl);
  const double zeroDb = 2.0 / 3.0;
  EXPECT_NEAR(plug.Control(kCtlOutput).GetValue(), zeroDb, 1e-15);
  EXPECT_NEAR(plug.GetParam(kOutput)->Value(), 0.0, 1e-12);
  // The button is still down, so the gesture has begun but has no End yet. The pushed value is
  // compared with the control's own because the calls are matched exactly, while 2/3 is met within
  // a tolerance.
  EXPECT_EQ(plug.TakeCalls(), (std::vector<PlugCall>{Begin(kOutput), Set(kOutput, plug.Control(kCtlOutput).GetValue())}));
}

TEST_F(OrvekEditorTest, SwitchPressDoubleClickAndWheel)
{
  RecordingOrvek plug;
  Click(plug, kCtlBypass);
  EXPECT_EQ(plug.Control(kCtlBypass).GetValue(), 1.0);
  EXPECT_EQ(plug.GetParam(kBypass)->Value(), 1.0);
  Click(plug, kCtlBypass);
  EXPECT_EQ(plug.Control(kCtlBypass).GetValue(), 0.0);
  EXPECT_EQ(plug.GetParam(kBypass)->Value(), 0.0);
  // The switch toggles on the press and again on the double click: 0, 1, 0. A double click
  // therefore leaves it where it was.
  DoubleClick(plug, kCtlBypass);
  EXPECT_EQ(plug.Control(kCtlBypass).GetValue(), 0.0);
  EXPECT_EQ(plug.GetParam(kBypass)->Value(), 0.0);
  // A switch opens no text entry field.
  EXPECT_EQ(plug.Gfx().GetTextEntry(), nullptr);
  // Wheeled to 0.3 it shows frame 1 and stays off; a press then gives 1.3, which wraps to 0.
  for (int i = 0; i < 30; ++i)
    plug.Gfx().OnMouseWheel(CentreX(plug.Control(kCtlSpecial)), CentreY(plug.Control(kCtlSpecial)), kNone, 120);
  // Thirty notches of 0.01 add up with rounding errors, hence the tolerance. The wrap to 0 further
  // down is exact.
  EXPECT_NEAR(plug.Control(kCtlSpecial).GetValue(), 0.3, 1e-12);
  EXPECT_EQ(plug.GetParam(kSpecial)->Value(), 0.0);
  Click(plug, kCtlSpecial);
  EXPECT_EQ(plug.Control(kCtlSpecial).GetValue(), 0.0);
  EXPECT_EQ(plug.GetParam(kSpecial)->Value(), 0.0);
  // A Ctrl-press on a switch simply toggles it.
  Click(plug, kCtlFace, kCtrl);
  EXPECT_EQ(plug.GetParam(kFace)->Value(), 1.0);
}

TEST_F(OrvekEditorTest, WheelBelowOneNotchPushesTheUnchangedValue)
{
  RecordingOrvek plug;
  const IControl& gain = plug.Control(kCtlLFGain);
  // A delta of 100 is less than the 120 of one notch and moves nothing, yet the value is still
  // pushed. The wheel sends no Begin or End around it.
  plug.Gfx().OnMouseWheel(CentreX(gain), CentreY(gain), kNone, 100);
  EXPECT_EQ(gain.GetValue(), 0.5);
  EXPECT_EQ(plug.TakeCalls(), std::vector<PlugCall>{Set(kLFGain, 0.5)});
  plug.Gfx().OnMouseWheel(CentreX(gain), CentreY(gain), kNone, 120);
  // One notch adds 0.01 of the range: 0.5 becomes 0.51, and 0.01 of the 24 units between the ends
  // is 0.24.
  EXPECT_NEAR(plug.GetParam(kLFGain)->Value(), 0.24, 1e-9);
}

TEST_F(OrvekEditorTest, TextFieldOverLPFreq)
{
  RecordingOrvek plug;
  // Sent without the press and release that normally come first, so no gesture is recorded and the
  // final check can expect no calls at all.
  plug.Gfx().OnMouseDblClick(CentreX(plug.Control(kCtlLPFreq)), CentreY(plug.Control(kCtlLPFreq)), kLeft);
  const ITextEntryField* field = plug.Gfx().GetTextEntry();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetRECT(), IRECT(102, 49, 138, 65));
  EXPECT_EQ(field->CreatedWidth(), 37);
  EXPECT_EQ(field->CreatedHeight(), 17);
  EXPECT_EQ(field->GetString(), "20000.00");
  EXPECT_EQ(field->SelectionStart(), 0);
  EXPECT_EQ(field->SelectionEnd(), 8);
  EXPECT_TRUE(field->IsNumericOnly());
  EXPECT_EQ(field->MaxLength(), 12);
  EXPECT_TRUE(plug.calls.empty());
}

TEST_F(OrvekEditorTest, Typing1000IntoLMFFreq)
{
  RecordingOrvek plug;
  // Somewhere else first, so that the typed value is a change.
  plug.Gfx().SetParameterFromPlug(kLMFFreq, 0.2, true);
  DoubleClick(plug, kCtlLMFFreq);
  ITextEntryField* field = plug.Gfx().GetTextEntry();
  ASSERT_NE(field, nullptr);
  // The click that opened the field left its own gesture behind; it is cleared so that the typed
  // value's push stands alone.
  plug.TakeCalls();
  for (char c : std::string("1000\r")) field->TypeChar(c);
  // The carriage return merely marks the commit; the tick carries it out and closes the field, so
  // the field pointer is not used from here on.
  plug.Gfx().OnTimerTick();
  EXPECT_EQ(plug.Gfx().GetTextEntry(), nullptr);
  // The knob position is the inverse of the parameter's curve: (1000 - 200) / 2300 is about 0.348,
  // and raised to 1 / 1.5235 it gives about 0.49999.
  const double expected = std::pow(800.0 / 2300.0, 1.0 / 1.5235);
  EXPECT_NEAR(plug.Control(kCtlLMFFreq).GetValue(), expected, 1e-15);
  EXPECT_NEAR(plug.Control(kCtlLMFFreq).GetValue(), 0.49999, 1e-5);
  EXPECT_NEAR(plug.GetParam(kLMFFreq)->Value(), 1000.0, 1e-9);
  EXPECT_EQ(plug.TakeCalls(), std::vector<PlugCall>{Set(kLMFFreq, plug.Control(kCtlLMFFreq).GetValue())});
}

TEST_F(OrvekEditorTest, PressOnTheBackgroundChangesNothing)
{
  RecordingOrvek plug;
  IGraphics& gfx = plug.Gfx();
  for (const IMouseMod& mod : {kLeft, kCtrl, kShift}) {
    // The point (400, 5) lies above every knob and switch, whose highest top edge is at 20, so the
    // press falls through to the background.
    gfx.OnMouseDown(400, 5, mod);
    // The background is control 0 and does take the capture; with no capture the index would be
    // -1.
    EXPECT_EQ(gfx.GetMouseCapture(), 0);
    gfx.OnMouseMove(400, 100, mod);
    gfx.OnMouseUp(400, 100, mod);
  }
  EXPECT_TRUE(plug.calls.empty());
  for (int i = 0; i < kNumParams; ++i) EXPECT_EQ(plug.GetParam(i)->Value(), kOrvekParams[static_cast<size_t>(i)].defaultValue) << i;
  // Only the background was hit: nothing needs drawing after the first picture.
  ASSERT_TRUE(plug.Gfx().OpenWindow(nullptr));
  gfx.OnMouseDown(400, 5, kLeft);
  gfx.OnMouseUp(400, 5, kLeft);
  EXPECT_FALSE(gfx.IsDirty(nullptr));
}

TEST_F(OrvekEditorTest, ParameterChangesFromTheHostReachTheControls)
{
  RecordingOrvek plug;
  // Set changes the parameter alone. RedrawParamControls then carries the value to the control: 12
  // is the top of the range, so the control goes to 1 and frame 33.
  plug.GetParam(kOutput)->Set(12.0);
  plug.RedrawParamControls();
  EXPECT_EQ(plug.Control(kCtlOutput).GetValue(), 1.0);
  EXPECT_EQ(dynamic_cast<const IKnobMultiControl&>(plug.Control(kCtlOutput)).Frame(), 33);
  // The default control value stays the one from construction.
  EXPECT_NEAR(plug.Control(kCtlOutput).GetDefaultValue(), 2.0 / 3.0, 1e-15);
  // The update must not be sent back to the host as if the user had made it.
  EXPECT_TRUE(plug.calls.empty());
}
