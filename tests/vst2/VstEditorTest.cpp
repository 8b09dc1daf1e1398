// The editor of the VST2 deliverable in a host's X11 window on Xvfb, driven only by
// effEditIdle as a host's user-interface timer drives it.

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Orvek.h"
#include "core/OrvekParams.h"
#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/hosts/vst2/VstTestHost.h"
#include "tests/support/EditorPicture.h"
#include "tests/support/PngFile.h"
#include "tests/support/XvfbServer.h"
// X11 last: its macros clash with project names.
#include "tests/support/X11TestHost.h"

#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

// Narrows a recording to the three calls that make up a parameter edit. TakeEdits filters with it,
// so other requests the plug-in sends to its host do not disturb the exact counts the tests check.
bool IsEdit(const VstHostCall& call)
{
  return call.opcode == audioMasterBeginEdit || call.opcode == audioMasterAutomate ||
         call.opcode == audioMasterEndEdit;
}

// Gives each test its own X connection, parent window and plug-in instance, while the server and
// the loaded module are shared. A test calls OpenEditor, sends input through host, idles until the
// effect shows, and then checks three views of the result: the parameter value, the recorded host
// calls and the pixels on screen.
class VstEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer* server = XvfbServer::Shared();
    ASSERT_NE(server, nullptr) << "Xvfb did not start";
    server->MakeCurrent();
    host = std::make_unique<X11TestHost>(server->DisplayName());
    ASSERT_TRUE(host->IsConnected());
    parent = host->MakeParent(1024, 300);
    // The pictures to compare with come from this program's own Orvek and images.
    UseThisProgramsResources();
    VstPluginModule& module = VstPluginModule::Deliverable();
    ASSERT_TRUE(module.IsLoaded()) << module.Error();
    effect = std::make_unique<VstHostedEffect>(module.CreateOpen());
    ASSERT_TRUE(*effect);
  }

  void TearDown() override
  {
    // The effect goes first because an editor that is still open lives inside a window of host.
    // TearDown also runs after a skipped or failed SetUp, when either pointer may be null; reset
    // accepts that.
    effect.reset();
    host.reset();
  }

  // effEditGetRect, then effEditOpen in the parent window; the editor's window.
  void OpenEditor()
  {
    ERect* rect = nullptr;
    // The effect answers by writing the address of a rectangle into rect, which is why a pointer
    // to the pointer is passed.
    ASSERT_EQ(effect->Dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, kEditorW);
    EXPECT_EQ(rect->bottom - rect->top, kEditorH);
    ASSERT_EQ(effect->Dispatch(effEditOpen, 0, 0, AsParent(parent)), 1);
    const std::vector<Window> children = host->Children(parent);
    // Exactly one child makes children[0] unambiguous, and on a second opening it also shows that
    // the previous window is gone.
    ASSERT_EQ(children.size(), 1u);
    editor = children[0];
    // Input sent before the first complete picture could reach an editor that is not ready. Calls
    // recorded up to then are dropped afterwards, so each test counts only edits it caused.
    ASSERT_TRUE(IdleUntilScreenShowsHostValues());
    TakeEdits();
  }

  // Hands everything sent so far to the server and calls effEditIdle, again and again as a
  // host's idle timer would, until done() holds; false if it never did.
  bool IdleUntil(const std::function<bool()>& done)
  {
    // A steady clock keeps the limit at 20 seconds even if the system time is changed during the
    // run.
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
    for (;;) {
      // Input queued on this connection has to be at the server before the effect looks for
      // events, otherwise the idle call may find nothing to do.
      host->Sync();
      EXPECT_EQ(effect->Dispatch(effEditIdle), 0);
      if (done()) return true;
      // The limit is tested after done(), so a condition that becomes true on the last pass still
      // counts as success.
      if (Clock::now() > giveUp) return false;
      // With no descriptors to watch, poll is just a 5 ms sleep that keeps the loop from spinning.
      poll(nullptr, 0, 5);
    }
  }

  // Reads through getParameter, so the expected picture follows what a host sees and not the
  // internal state of the effect.
  std::vector<double> HostValues()
  {
    std::vector<double> values;
    for (int i = 0; i < kNumParams; ++i) values.push_back(effect->GetParameter(i));
    return values;
  }

  // Idles until the window shows what a fresh Orvek draws for the values the host reads.
  bool IdleUntilScreenShowsHostValues()
  {
    // The expected picture is drawn once, before the loop. Values must therefore have settled when
    // this is called, which is why the tests first wait for the edit to arrive.
    const auto expected = RenderOffscreen(HostValues());
    return IdleUntil([&] {
      const auto shot = host->Capture(editor);
      // A failed capture only means another try. The match must be exact: a single differing pixel
      // keeps the loop going.
      return shot && CountDifferentPixels(*shot, *expected) == 0;
    });
  }

  void SaveShot(const std::string& name)
  {
    const auto shot = host->Capture(editor);
    // Returns from SaveShot only; the calling test is marked as failed but runs on.
    ASSERT_NE(shot, nullptr);
    const std::string path = ArtefactDir() + "/" + name + ".png";
    EXPECT_TRUE(WritePng(*shot, path)) << path;
  }

  // The edits the host saw since the last call: begin, automate and end.
  std::vector<VstHostCall> TakeEdits()
  {
    std::vector<VstHostCall> edits;
    for (const VstHostCall& call : RecordingHost::Get().CallsOf(effect->Record()))
      if (IsEdit(call)) edits.push_back(call);
    // Clears every recorded call of this effect, not just the edits, so a later LastEditEnds
    // cannot be satisfied by an old gesture.
    RecordingHost::Get().Forget(effect->Record());
    return edits;
  }

  bool LastEditEnds(int paramIdx)
  {
    // Looks at the newest call of any kind and leaves the recording in place, so TakeEdits can
    // still read the gesture afterwards. Begin, automate, end for paramIdx gives true; a further
    // call after the end gives false again.
    const std::vector<VstHostCall> calls = RecordingHost::Get().CallsOf(effect->Record());
    return !calls.empty() && calls.back().opcode == audioMasterEndEdit && calls.back().index == paramIdx;
  }

  // Declared before effect, so that destruction in reverse order also removes the effect first, as
  // TearDown does.
  std::unique_ptr<X11TestHost> host;
  Window parent = 0;
  // Zero until OpenEditor has found the child window; capturing and sending input to the editor
  // need it set.
  Window editor = 0;
  std::unique_ptr<VstHostedEffect> effect;
};

TEST_F(VstEditorTest, OpensAnEditorSizedChildInTheHostsWindowAndClosesIt)
{
  // A failed ASSERT inside OpenEditor leaves only that helper. This wrapper stops the test too,
  // before it uses an editor that was never found.
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  XWindowAttributes attributes{};
  ASSERT_TRUE(host->Attributes(editor, &attributes));
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, kEditorW);
  EXPECT_EQ(attributes.height, kEditorH);
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_EQ(host->Name(editor), "IPlug");
  SaveShot("vst2_editor_defaults");

  EXPECT_EQ(effect->Dispatch(effEditClose), 1);
  host->Sync();
  EXPECT_TRUE(host->Children(parent).empty());
  // Idle calls without a window do nothing.
  EXPECT_EQ(effect->Dispatch(effEditIdle), 0);

  // Opening again shows that closing the editor left the instance usable.
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  EXPECT_EQ(effect->Dispatch(effEditClose), 1);
}

TEST_F(VstEditorTest, OpensNoWindowWithoutAUsableParent)
{
  // Yields a window id that was once valid and no longer is. This differs from a null parent,
  // because only the X server can tell that the window is gone.
  const Window gone = host->MakeParent(10, 10);
  host->DestroyWindow(gone);
  EXPECT_EQ(effect->Dispatch(effEditOpen, 0, 0, nullptr), 0);
  EXPECT_EQ(effect->Dispatch(effEditOpen, 0, 0, AsParent(gone)), 0);
  EXPECT_EQ(effect->Dispatch(effEditIdle), 0);
  EXPECT_TRUE(host->Children(parent).empty());
}

TEST_F(VstEditorTest, ClosingTheInstanceTakesItsOpenWindowAlong)
{
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  // No effEditClose comes first: destroying the instance has to remove the window by itself.
  effect.reset();
  host->Sync();
  EXPECT_TRUE(host->Children(parent).empty());
}

TEST_F(VstEditorTest, DraggingAKnobAutomatesItInsideOneGesture)
{
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  // 55 pixels up on a 55-pixel knob with gearing 4: a quarter of the range.
  host->Drag(editor, kHPFreqKnob.x, kHPFreqKnob.y, 0, -55);
  // Waits for the end of the gesture and not for the value, because the value can reach 0.25 while
  // the closing call is still to come.
  ASSERT_TRUE(IdleUntil([&] { return LastEditEnds(kHPFreq); }));
  EXPECT_NEAR(effect->GetParameter(kHPFreq), 0.25, 1e-6);
  const std::vector<VstHostCall> edits = TakeEdits();
  // The drag may arrive as one or several movements, each with its own automate call, so only the
  // minimum is fixed. It also keeps the index size() - 2 below in range.
  ASSERT_GE(edits.size(), 3u);
  EXPECT_EQ(edits.front().opcode, audioMasterBeginEdit);
  EXPECT_EQ(edits.back().opcode, audioMasterEndEdit);
  for (const VstHostCall& edit : edits) {
    EXPECT_EQ(edit.index, kHPFreq);
    // The editor calls its host only from inside the host's effEditIdle.
    EXPECT_TRUE(edit.duringDispatch);
  }
  // The call just before the end must carry the final value. With begin, automate, automate, end,
  // that is index 2 of 4.
  EXPECT_EQ(edits[edits.size() - 2].opcode, audioMasterAutomate);
  EXPECT_NEAR(edits[edits.size() - 2].opt, 0.25, 1e-6);
  ASSERT_TRUE(IdleUntilScreenShowsHostValues());
  SaveShot("vst2_editor_hp_knob_dragged");
}

TEST_F(VstEditorTest, ClickingASwitchTogglesItInsideOneGesture)
{
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  host->Click(editor, kBypassSwitch.x, kBypassSwitch.y);
  ASSERT_TRUE(IdleUntil([&] { return LastEditEnds(kBypass); }));
  EXPECT_EQ(effect->GetParameter(kBypass), 1.0f);
  const std::vector<VstHostCall> edits = TakeEdits();
  // A click changes the value once, so unlike a drag the count is exact.
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits[0].opcode, audioMasterBeginEdit);
  EXPECT_EQ(edits[1].opcode, audioMasterAutomate);
  EXPECT_EQ(edits[1].opt, 1.0f);
  EXPECT_EQ(edits[2].opcode, audioMasterEndEdit);
  for (const VstHostCall& edit : edits) EXPECT_EQ(edit.index, kBypass);
  ASSERT_TRUE(IdleUntilScreenShowsHostValues());
  SaveShot("vst2_editor_bypass_on");

  // Puts enough time between the clicks that they are not taken for a double click; the
  // double-click test uses a gap of 50.
  host->Advance(1000);
  host->Click(editor, kBypassSwitch.x, kBypassSwitch.y);
  ASSERT_TRUE(IdleUntil([&] { return LastEditEnds(kBypass); }));
  EXPECT_EQ(effect->GetParameter(kBypass), 0.0f);
}

TEST_F(VstEditorTest, DoubleClickOpensTheFieldAndTheTypedValueReachesTheHost)
{
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  host->Advance(50);
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  // The text field is a window of its own inside the editor, so its arrival shows in the child
  // list.
  ASSERT_TRUE(IdleUntil([&] { return host->Children(editor).size() == 1; }));
  const Window box = host->Children(editor)[0];
  XWindowAttributes field{};
  ASSERT_TRUE(host->Attributes(box, &field));
  EXPECT_EQ(field.width, 37);
  EXPECT_EQ(field.height, 17);
  // Drops whatever the two clicks caused, so that the single edit counted later belongs to the
  // typed text.
  TakeEdits();

  host->Type(box, "2000");
  host->Key(box, XK_Return);
  // The field disappearing is the sign that Return was handled; the value is read only after that.
  ASSERT_TRUE(IdleUntil([&] { return host->Children(editor).empty(); }));
  Orvek reference(IPlugInstanceInfo{});
  // A fresh instance converts 2000 with the parameter's own range and curve, so the test does not
  // repeat that formula.
  const double expected = reference.GetParam(kLMFFreq)->GetNormalized(2000.0);
  EXPECT_NEAR(effect->GetParameter(kLMFFreq), expected, 1e-6);
  // The typed value reaches the host without a gesture around it.
  const std::vector<VstHostCall> edits = TakeEdits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].opcode, audioMasterAutomate);
  EXPECT_EQ(edits[0].index, kLMFFreq);
  EXPECT_NEAR(edits[0].opt, expected, 1e-6);
  ASSERT_TRUE(IdleUntilScreenShowsHostValues());
  SaveShot("vst2_editor_lmf_typed_2000");
}

TEST_F(VstEditorTest, AWheelNotchMovesAKnobByOneHundredth)
{
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  const float before = effect->GetParameter(kOutput);
  // X11 reports an upward wheel notch as a press and release of button 4.
  host->Press(editor, kOutputKnob.x, kOutputKnob.y, Button4);
  host->Release(editor, kOutputKnob.x, kOutputKnob.y, Button4);
  // A wheel notch sends no begin or end, so LastEditEnds would never hold here; the changed value
  // is the signal instead.
  ASSERT_TRUE(IdleUntil([&] { return effect->GetParameter(kOutput) != before; }));
  EXPECT_NEAR(effect->GetParameter(kOutput), before + 0.01, 1e-3);
  const std::vector<VstHostCall> edits = TakeEdits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].opcode, audioMasterAutomate);
  EXPECT_EQ(edits[0].index, kOutput);
  EXPECT_NEAR(edits[0].opt, before + 0.01, 1e-3);
  ASSERT_TRUE(IdleUntilScreenShowsHostValues());
}

}  // namespace
