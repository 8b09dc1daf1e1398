// The Orvek editor in an X11 host window, driven by idle calls (the VST2 path).

#include "core/OrvekParams.h"
#include "tests/x11/X11EditorFixture.h"

// X11 after the project's headers: its macros clash with their names.
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using X11EditorWindowTest = X11EditorTest;
using X11EditorMouseTest = X11EditorTest;
using X11EditorTextEntryTest = X11EditorTest;

TEST_F(X11EditorWindowTest, OpensEditorSizedChildAtTheParentsCornerAndClosesIt)
{
  OpenEditor();
  // Comparing the whole list also catches a second child left beside the editor.
  ASSERT_EQ(host->Children(parent), std::vector<Window>{editor});
  XWindowAttributes attributes{};
  ASSERT_TRUE(host->Attributes(editor, &attributes));
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, kEditorW);
  EXPECT_EQ(attributes.height, kEditorH);
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_EQ(host->Name(editor), "IPlug");
  EXPECT_EQ(host->FocusWindow(), editor);
  EXPECT_TRUE(gfx->WindowIsOpen());
  EXPECT_EQ(x11->GetParentWindow(), parent);
  EXPECT_EQ(X11ConnectionUsers(), 1);

  // Closing the last window must also give up the shared connection, which shows as descriptor -1
  // and 0 users.
  gfx->CloseWindow();
  host->Sync();
  EXPECT_TRUE(host->Children(parent).empty());
  EXPECT_FALSE(gfx->WindowIsOpen());
  EXPECT_EQ(x11->GetWindow(), 0u);
  EXPECT_EQ(x11->ConnectionFd(), -1);
  EXPECT_EQ(X11ConnectionUsers(), 0);
}

// The same graphics object is opened twice. The connection goes with the first window, so the
// second opening has to build everything on a new one and still show the right picture.
TEST_F(X11EditorWindowTest, OpensAgainAfterClosing)
{
  OpenEditor();
  gfx->CloseWindow();
  host->Sync();
  ASSERT_TRUE(host->Children(parent).empty());
  OpenEditor();
  EXPECT_EQ(host->Children(parent), std::vector<Window>{editor});
  const auto shot = host->Capture(editor);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(CountDifferentPixels(*shot, *gfx->GetDrawBitmap()), 0);
}

// Three parents that must be refused: none at all, an id whose window is gone, and an InputOnly
// window, which X does not allow to have children that can be drawn in.
TEST_F(X11EditorWindowTest, MakesNoWindowWithoutAUsableParent)
{
  const Window gone = host->MakeParent(10, 10);
  host->DestroyWindow(gone);
  XSetWindowAttributes none{};
  const Window inputOnly = XCreateWindow(host->GetDisplay(), parent, 0, 0, 50, 50, 0, 0, InputOnly, CopyFromParent, 0,
                                         &none);
  // The editor has a connection of its own, and X keeps no order between connections. The sync
  // makes sure the server has destroyed the one window and made the other before the editor names
  // them.
  host->Sync();
  const struct {
    const char* what;
    Window window;
  } cases[] = {{"no window", 0}, {"a destroyed window", gone}, {"an input-only window", inputOnly}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(gfx->OpenWindow(AsParent(c.window)));
    EXPECT_FALSE(gfx->WindowIsOpen());
    // A failed opening must hand back its use of the connection, or the count would never return
    // to 0.
    EXPECT_EQ(X11ConnectionUsers(), 0);
  }
  // The editor still opens in a proper window afterwards.
  OpenEditor();
}

// A global, because Xlib passes its error handlers no pointer to the caller's data.
int gHostErrors = 0;
// Returning lets the test run on, whereas Xlib's default handler ends the process.
int CountHostError(Display*, XErrorEvent*)
{
  ++gHostErrors;
  return 0;
}

TEST_F(X11EditorWindowTest, KeepsItsErrorsFromTheHostsErrorHandlerAndLeavesThatInPlace)
{
  const Window gone = host->MakeParent(10, 10);
  host->DestroyWindow(gone);
  gHostErrors = 0;
  // Xlib has one error handler for the whole process, so errors on the editor's connection would
  // reach this one too unless the editor holds them back.
  const XErrorHandler before = XSetErrorHandler(&CountHostError);
  EXPECT_FALSE(gfx->OpenWindow(AsParent(gone)));
  OpenEditor();
  // Destroying the parent takes the editor's window with it, so the pump and the close that follow
  // work on a window that no longer exists.
  host->DestroyWindow(parent);
  Pump();
  gfx->CloseWindow();
  EXPECT_EQ(gHostErrors, 0);
  // The host's handler is still the one in place, and still gets the host's errors.
  XWindowAttributes unused{};
  // The window is gone, so this request of the host's own fails and must be counted exactly once.
  XGetWindowAttributes(host->GetDisplay(), gone, &unused);
  host->Sync();
  EXPECT_EQ(gHostErrors, 1);
  // XSetErrorHandler returns the handler it replaces, so this line both checks which one was in
  // place and restores the earlier one.
  EXPECT_EQ(XSetErrorHandler(before), &CountHostError);
}

TEST_F(X11EditorWindowTest, ExposedWindowShowsTheDrawingSurface)
{
  OpenEditor();
  const auto shot = host->Capture(editor);
  ASSERT_NE(shot, nullptr);
  SaveShot(*shot, "editor_defaults");
  // The first comparison shows that the surface reached the screen, the second that the surface
  // itself holds the right picture. A badly drawn surface would pass the first alone.
  EXPECT_EQ(CountDifferentPixels(*shot, *gfx->GetDrawBitmap()), 0);
  EXPECT_EQ(CountDifferentPixels(*shot, *RenderOffscreen(*plug)), 0);
}

TEST_F(X11EditorWindowTest, IdleTicksOnlyOnceTheTimerPeriodHasPassed)
{
  OpenEditor();
  IControl* lpKnob = gfx->GetControl(1);
  // Controls are found by position, so this stops the test if control 1 is no longer the low-pass
  // knob.
  ASSERT_EQ(lpKnob->ParamIdx(), kLPFreq);
  gfx->SetParameterFromPlug(kLPFreq, 0.0, true);
  // The pump in OpenEditor ticked at now, so the next tick is due 40 ms later: at 39 ms the knob
  // must still wait, at 40 ms it is drawn and its dirty mark cleared.
  x11->Idle(now + std::chrono::milliseconds(39));
  EXPECT_TRUE(lpKnob->IsDirty());
  x11->Idle(now + std::chrono::milliseconds(40));
  EXPECT_FALSE(lpKnob->IsDirty());
  // The tick put the change on the screen.
  x11->Sync();
  const auto shot = host->Capture(editor);
  EXPECT_EQ(CountDifferentPixels(*shot, *gfx->GetDrawBitmap()), 0);
}

TEST_F(X11EditorWindowTest, ExposeRepaintsTheRequestedArea)
{
  OpenEditor();
  // Scribble over the window from outside, then have the server ask for the whole of it.
  Display* display = host->GetDisplay();
  // X lets a client draw in another client's window, so the host can spoil the picture without the
  // editor knowing.
  const GC gc = XCreateGC(display, editor, 0, nullptr);
  XSetForeground(display, gc, 0xFF00FF);
  XFillRectangle(display, editor, gc, 100, 20, 300, 120);
  XFreeGC(display, gc);
  host->Sync();
  // Proves that the scribble is on the screen; without it the last comparison could pass with no
  // repaint at all.
  ASSERT_GT(CountDifferentPixels(*host->Capture(editor), *gfx->GetDrawBitmap()), 0);
  // A width and height of 0 reach to the window's far edges, and True asks for Expose events,
  // which the editor answers in the pump.
  XClearArea(display, editor, 0, 0, 0, 0, True);
  Pump();
  EXPECT_EQ(CountDifferentPixels(*host->Capture(editor), *gfx->GetDrawBitmap()), 0);
}

// The editor has the focus but no use for these keys, so the parent must receive both, in the
// order they were pressed.
TEST_F(X11EditorWindowTest, KeysGoOnToTheHostsWindow)
{
  OpenEditor();
  host->Key(editor, XK_space);
  host->Key(editor, XK_a);
  Pump();
  EXPECT_EQ(host->TakeKeyPresses(parent), (std::vector<KeySym>{XK_space, XK_a}));
}

TEST_F(X11EditorWindowTest, SurvivesTheHostDestroyingItsWindowFirst)
{
  OpenEditor();
  // The server destroys the editor's window along with its parent, while the graphics object still
  // believes it is open. Closing must cope with that and still release the connection.
  host->DestroyWindow(parent);
  Pump();
  gfx->CloseWindow();
  EXPECT_FALSE(gfx->WindowIsOpen());
  EXPECT_EQ(X11ConnectionUsers(), 0);
  // The fixture's old parent id is dead, and OpenEditor needs a live one.
  parent = host->MakeParent(1024, 300);
  OpenEditor();
}

TEST_F(X11EditorWindowTest, EditorsOfOneProcessShareTheConnection)
{
  OpenEditor();
  RecordingOrvek second;
  const Window secondParent = host->MakeParent(900, 250);
  ASSERT_TRUE(second.GetGUI()->OpenWindow(AsParent(secondParent)));
  IGraphicsX11* secondX11 = GetIGraphicsX11(second.GetGUI());
  ASSERT_NE(secondX11, nullptr);
  EXPECT_EQ(X11ConnectionUsers(), 2);
  EXPECT_EQ(secondX11->ConnectionFd(), x11->ConnectionFd());

  // Either editor's idle call handles the other's events.
  host->Click(secondX11->GetWindow(), kBypassSwitch.x, kBypassSwitch.y);
  // Pump calls Idle on the first editor only, yet the click lies in the second one's window. The
  // event must be sent on by window, so only the second plug-in's bypass changes.
  Pump();
  EXPECT_EQ(second.GetParam(kBypass)->Value(), 1.0);
  EXPECT_EQ(plug->GetParam(kBypass)->Value(), 0.0);

  gfx->CloseWindow();
  EXPECT_EQ(X11ConnectionUsers(), 1);
  // A pause beyond the double-click interval of 400 ms makes the next press a single click.
  host->Advance(1000);
  host->Click(secondX11->GetWindow(), kBypassSwitch.x, kBypassSwitch.y);
  host->Sync();
  // Pump works through the first editor, which is closed now, so the second has to fetch and
  // handle its own events. This click takes bypass from 1 back to 0.
  secondX11->Sync();
  secondX11->Idle();
  EXPECT_EQ(second.GetParam(kBypass)->Value(), 0.0);
  second.GetGUI()->CloseWindow();
  EXPECT_EQ(X11ConnectionUsers(), 0);
}

TEST_F(X11EditorMouseTest, DraggingAKnobSetsItsParameterInsideOneGesture)
{
  OpenEditor();
  // Full travel is 220 pixels, so 55 pixels up from 0 gives 55 / 220 = 0.25.
  host->Drag(editor, kHPFreqKnob.x, kHPFreqKnob.y, 0, -55);
  Pump();
  EXPECT_NEAR(plug->GetParam(kHPFreq)->GetNormalized(), 0.25, 1e-9);
  const auto calls = plug->TakeCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front().kind, HostCall::kBegin);
  EXPECT_EQ(calls.back().kind, HostCall::kEnd);
  for (const HostCall& call : calls) EXPECT_EQ(call.paramIdx, kHPFreq);
  // The last value before the end of the gesture is the one the host keeps, so it must be the
  // final position.
  EXPECT_EQ(calls[calls.size() - 2].kind, HostCall::kValue);
  EXPECT_NEAR(calls[calls.size() - 2].value, 0.25, 1e-9);

  const auto shot = host->Capture(editor);
  SaveShot(*shot, "editor_hp_knob_dragged");
  EXPECT_EQ(CountDifferentPixels(*shot, *RenderOffscreen(*plug)), 0);
}

TEST_F(X11EditorMouseTest, DragDistancesFollowTheGearingAndModifiers)
{
  // With 220 pixels for full travel, 300 pixels would give 1.36 and is held at 1.0; 110 pixels
  // give 0.5, or 0.05 with a modifier that divides by ten.
  const struct {
    const char* what;
    int dy;
    unsigned state;
    double expected;
  } cases[] = {
    {"55 pixels up", -55, 0, 0.25},
    {"past the top", -300, 0, 1.0},
    {"Shift: ten times finer", -110, ShiftMask, 0.05},
    {"Ctrl: ten times finer", -110, ControlMask, 0.05},
  };
  OpenEditor();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Control and parameter both go back to 0, so that the drags do not add up from case to case.
    gfx->SetParameterFromPlug(kHPFreq, 0.0, true);
    plug->GetParam(kHPFreq)->SetNormalized(0.0);
    // Without the pause, this press could pair with the last case's press on the same spot and
    // open the text field instead of dragging.
    host->Advance(1000);
    host->Drag(editor, kHPFreqKnob.x, kHPFreqKnob.y, 0, c.dy, c.state);
    Pump();
    EXPECT_NEAR(plug->GetParam(kHPFreq)->GetNormalized(), c.expected, 1e-9);
  }
}

TEST_F(X11EditorMouseTest, ClickingASwitchTogglesIt)
{
  OpenEditor();
  host->Click(editor, kBypassSwitch.x, kBypassSwitch.y);
  Pump();
  EXPECT_EQ(plug->GetParam(kBypass)->Value(), 1.0);
  const auto calls = plug->TakeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().kind, HostCall::kBegin);
  EXPECT_EQ(calls.front().paramIdx, kBypass);
  EXPECT_EQ(calls.back().kind, HostCall::kEnd);
  const auto shot = host->Capture(editor);
  SaveShot(*shot, "editor_bypass_on");
  EXPECT_EQ(CountDifferentPixels(*shot, *RenderOffscreen(*plug)), 0);

  host->Advance(1000);
  host->Click(editor, kBypassSwitch.x, kBypassSwitch.y);
  Pump();
  EXPECT_EQ(plug->GetParam(kBypass)->Value(), 0.0);
}

TEST_F(X11EditorMouseTest, ARightClickTogglesASwitchToo)
{
  OpenEditor();
  host->Click(editor, kFaceSwitch.x, kFaceSwitch.y, Button3);
  Pump();
  EXPECT_EQ(plug->GetParam(kFace)->Value(), 1.0);
}

// Each press of the pair toggles, 0 to 1 and back to 0, and a switch opens no text field as a knob
// does.
TEST_F(X11EditorMouseTest, DoubleClickOnASwitchLeavesItAsItWas)
{
  OpenEditor();
  host->Click(editor, kBypassSwitch.x, kBypassSwitch.y);
  host->Advance(100);
  host->Click(editor, kBypassSwitch.x, kBypassSwitch.y);
  Pump();
  EXPECT_EQ(plug->GetParam(kBypass)->Value(), 0.0);
  EXPECT_EQ(gfx->GetTextEntry(), nullptr);
}

// X reports a wheel notch as a press of button 4 (up) or 5 (down), so this covers both a click and
// the wheel.
TEST_F(X11EditorMouseTest, PressingTheBackgroundTellsTheHostNothing)
{
  OpenEditor();
  host->Click(editor, kBackgroundSpot.x, kBackgroundSpot.y);
  host->Press(editor, kBackgroundSpot.x, kBackgroundSpot.y, Button4);
  Pump();
  EXPECT_TRUE(plug->TakeCalls().empty());
}

TEST_F(X11EditorMouseTest, WheelNotchesMoveAKnob)
{
  // Starting at two thirds leaves room for a notch in either direction, so no case runs into the
  // end of the range.
  const double outputDefault = 2.0 / 3.0;
  const struct {
    const char* what;
    unsigned button;
    unsigned state;
    double change;
  } cases[] = {
    {"up", Button4, 0, 0.01},
    {"down", Button5, 0, -0.01},
    {"Shift up", Button4, ShiftMask, 0.001},
    {"Ctrl down", Button5, ControlMask, -0.001},
  };
  OpenEditor();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plug->GetParam(kOutput)->SetNormalized(outputDefault);
    gfx->SetParameterFromPlug(kOutput, outputDefault, true);
    host->Press(editor, kOutputKnob.x, kOutputKnob.y, c.button, c.state);
    host->Release(editor, kOutputKnob.x, kOutputKnob.y, c.button, c.state);
    Pump();
    // The tight bound is on the control, because a fine notch of 0.001 is no larger than the
    // tolerance allowed for the parameter.
    EXPECT_NEAR(gfx->GetControl(13)->GetValue(), outputDefault + c.change, 1e-9);
    EXPECT_NEAR(plug->GetParam(kOutput)->GetNormalized(), outputDefault + c.change, 1e-3);
  }
}

TEST_F(X11EditorMouseTest, CtrlPressPutsAKnobBackToItsDefault)
{
  OpenEditor();
  host->Drag(editor, kOutputKnob.x, kOutputKnob.y, 0, 40);
  Pump();
  // The knob must have left its default first, or the final check would pass without any reset.
  ASSERT_LT(plug->GetParam(kOutput)->Value(), -1.0);
  host->Advance(1000);
  host->Click(editor, kOutputKnob.x, kOutputKnob.y, Button1, ControlMask);
  Pump();
  EXPECT_NEAR(plug->GetParam(kOutput)->Value(), 0.0, 1e-9);
}

TEST_F(X11EditorTextEntryTest, DoubleClickOpensTheFieldOverTheKnob)
{
  // The limits are inclusive: 400 ms and 4 pixels still make a double click, 401 ms or 5 pixels do
  // not.
  const struct {
    const char* what;
    unsigned long interval;
    int dx;
    bool opens;
  } cases[] = {
    {"quick, same spot", 100, 0, true},
    {"at the interval, a few pixels off", 400, 4, true},
    {"too slow", 401, 0, false},
    {"too far off", 100, 5, false},
  };
  OpenEditor();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Keeps the first click from pairing with the second click of the case before, which may have
    // started a pair of its own.
    host->Advance(1000);
    host->Click(editor, kLPFreqKnob.x, kLPFreqKnob.y);
    // For an interval of 400: press at t, release at t + 1, 398 ms on to t + 399, and the next
    // press lands at t + 400.
    host->Advance(c.interval - 2);  // each event moves the clock by 1 ms too
    host->Click(editor, kLPFreqKnob.x + c.dx, kLPFreqKnob.y);
    Pump();
    ASSERT_EQ(gfx->GetTextEntry() != nullptr, c.opens);
    const std::vector<Window> boxes = FieldWindows();
    ASSERT_EQ(boxes.size(), c.opens ? 1u : 0u);
    if (!c.opens) continue;
    XWindowAttributes box{};
    ASSERT_TRUE(host->Attributes(boxes[0], &box));
    EXPECT_EQ(box.x, 102);
    EXPECT_EQ(box.y, 49);
    EXPECT_EQ(box.width, 37);
    EXPECT_EQ(box.height, 17);
    EXPECT_EQ(host->FocusWindow(), boxes[0]);
    // Closes the field left open by this case, so that the next one starts without any.
    gfx->CloseTextEntry();
    x11->Sync();
    EXPECT_TRUE(FieldWindows().empty());
  }
}

TEST_F(X11EditorTextEntryTest, TypedNumberAndEnterSetTheKnob)
{
  OpenEditor();
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  host->Advance(50);
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  Pump();
  ASSERT_NE(gfx->GetTextEntry(), nullptr);
  const std::vector<Window> boxes = FieldWindows();
  ASSERT_EQ(boxes.size(), 1u);
  // Drops what the double click reported, so that the count at the end covers the typed entry
  // alone.
  plug->TakeCalls();

  // Letters are dropped by the field's filter.
  host->Type(boxes[0], "2a0x00");
  Pump();
  ASSERT_NE(gfx->GetTextEntry(), nullptr);
  EXPECT_EQ(gfx->GetTextEntry()->GetString(), "2000");
  const auto field = host->Capture(boxes[0]);
  ASSERT_NE(field, nullptr);
  SaveShot(*field, "field_typed_2000");
  // White ground with dark text on it.
  int dark = 0;
  int white = 0;
  // The outermost pixels are left out, so that the box's edge does not count as text or ground.
  for (int y = 1; y < field->Height() - 1; ++y) {
    for (int x = 1; x < field->Width() - 1; ++x) {
      const LICE_pixel p = field->GetPixel(x, y);
      if (LICE_GETR(p) + LICE_GETG(p) + LICE_GETB(p) < 200) ++dark;
      // 765 is 3 * 255, pure white; the limit of 200 above is for all three channels together.
      if (LICE_GETR(p) + LICE_GETG(p) + LICE_GETB(p) == 765) ++white;
    }
  }
  EXPECT_GT(dark, 10);
  EXPECT_GT(white, field->Width() * field->Height() / 2);

  host->Key(boxes[0], XK_Return);
  // Enter is carried out by the timer's tick, which the pump supplies.
  Pump();
  EXPECT_EQ(gfx->GetTextEntry(), nullptr);
  EXPECT_TRUE(FieldWindows().empty());
  EXPECT_NEAR(plug->GetParam(kLMFFreq)->Value(), 2000.0, 0.5);
  // The typed value reaches the host without a gesture around it.
  const auto calls = plug->TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, HostCall::kValue);
  EXPECT_EQ(calls[0].paramIdx, kLMFFreq);
  // With the box gone, the keyboard focus must return to the editor.
  EXPECT_EQ(host->FocusWindow(), editor);
}

TEST_F(X11EditorTextEntryTest, EditingKeysWorkInTheBox)
{
  OpenEditor();
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  host->Advance(50);
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  Pump();
  ASSERT_EQ(FieldWindows().size(), 1u);
  const Window box = FieldWindows()[0];
  // The text goes from 1500 to 150 with BackSpace, to 50 with Home and Delete, and to 502 with End
  // and the typed 2.
  host->Type(box, "1500");
  host->Key(box, XK_BackSpace);
  host->Key(box, XK_Home);
  host->Key(box, XK_Delete);
  host->Key(box, XK_End);
  host->Type(box, "2");
  Pump();
  ASSERT_NE(gfx->GetTextEntry(), nullptr);
  EXPECT_EQ(gfx->GetTextEntry()->GetString(), "502");
  host->Key(box, XK_KP_Enter);
  Pump();
  EXPECT_NEAR(plug->GetParam(kLMFFreq)->Value(), 502.0, 0.5);
}

TEST_F(X11EditorTextEntryTest, FieldClosesWithoutChangeOnFocusLossWheelOrPress)
{
  enum Closer { kFocusLoss, kWheelOnEditor, kWheelOnBox, kPressOnSwitch };
  const struct {
    const char* what;
    Closer closer;
  } cases[] = {
    {"focus lost", kFocusLoss},
    {"wheel over the editor", kWheelOnEditor},
    {"wheel over the box", kWheelOnBox},
    {"press on a switch", kPressOnSwitch},
  };
  OpenEditor();
  const double lpBefore = plug->GetParam(kLPFreq)->Value();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host->Advance(1000);
    host->Click(editor, kLPFreqKnob.x, kLPFreqKnob.y);
    host->Advance(50);
    host->Click(editor, kLPFreqKnob.x, kLPFreqKnob.y);
    Pump();
    ASSERT_EQ(FieldWindows().size(), 1u);
    const Window box = FieldWindows()[0];
    // Nothing is pumped between typing and the closing event, so the editor finds both waiting and
    // must still throw the typed 600 away.
    host->Type(box, "600");
    // Read anew in each case, since the press on the switch flips it.
    const double bypassBefore = plug->GetParam(kBypass)->Value();
    switch (c.closer) {
    case kFocusLoss: XSetInputFocus(host->GetDisplay(), parent, RevertToParent, CurrentTime); break;
    case kWheelOnEditor: host->Press(editor, kLPFreqKnob.x, kLPFreqKnob.y, Button4); break;
    case kWheelOnBox: host->Press(box, 5, 5, Button5); break;
    case kPressOnSwitch: host->Click(editor, kBypassSwitch.x, kBypassSwitch.y); break;
    }
    Pump();
    EXPECT_EQ(gfx->GetTextEntry(), nullptr);
    EXPECT_TRUE(FieldWindows().empty());
    EXPECT_EQ(plug->GetParam(kLPFreq)->Value(), lpBefore);
    // Only the press goes on to the control under it.
    EXPECT_EQ(plug->GetParam(kBypass)->Value(), c.closer == kPressOnSwitch ? 1.0 - bypassBefore : bypassBefore);
  }
}

TEST_F(X11EditorTextEntryTest, ClosingTheEditorClosesTheField)
{
  OpenEditor();
  host->Click(editor, kLPFreqKnob.x, kLPFreqKnob.y);
  host->Advance(50);
  host->Click(editor, kLPFreqKnob.x, kLPFreqKnob.y);
  Pump();
  ASSERT_NE(gfx->GetTextEntry(), nullptr);
  // The field is closed by CloseWindow itself, as no pump runs before the checks.
  gfx->CloseWindow();
  EXPECT_EQ(gfx->GetTextEntry(), nullptr);
  EXPECT_TRUE(host->Children(parent).empty());
}

}  // namespace
