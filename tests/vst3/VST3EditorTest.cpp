// The editor view of the VST3 bundle in a host's X11 window on Xvfb, driven only by the run
// loop that the test host's plug frame (or host context) offers.

#include <fcntl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Orvek.h"
#include "core/OrvekParams.h"
#include "tests/hosts/vst3/HostRunLoop.h"
#include "tests/support/EditorPicture.h"
#include "tests/support/PngFile.h"
#include "tests/support/XvfbServer.h"
#include "tests/vst3/VST3HostTest.h"
// X11 last: its macros clash with project names.
#include "tests/support/X11TestHost.h"

#include <X11/keysym.h>

namespace vst3test {
namespace {

using namespace Steinberg;
using vst3host::HostComponentHandler;
using vst3host::HostRef;
using Edit = HostComponentHandler::Edit;

// Both the support check and attached() get this same string, so a type the view refuses stops
// AttachEditor() before any window opens.
constexpr const char* kX11 = "X11EmbedWindowID";

// Each test injects X input through host, spins a run loop until the effect arrives, then compares
// what the controller reads, what the component handler recorded and, in several tests, what the
// window shows. Nothing in the editor moves between these steps unless a loop is spun.
class VST3EditorTest : public VST3HostTest {
protected:
  void SetUp() override
  {
    // GTEST_SKIP returns from SetUp, but gtest still calls TearDown, so TearDown has to cope with
    // members that were never filled.
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer* server = XvfbServer::Shared();
    ASSERT_NE(server, nullptr) << "Xvfb did not start";
    server->MakeCurrent();
    host = std::make_unique<X11TestHost>(server->DisplayName());
    ASSERT_TRUE(host->IsConnected());
    parent = host->MakeParent(1024, 300);
    // The pictures to compare with come from this program's own Orvek and images.
    UseThisProgramsResources();
    VST3HostTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function; without this check the
    // code below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    instance = CreateInitialized();
    ASSERT_TRUE(instance->Valid());
    view = HostRef<IPlugView>(instance->Controller()->createView("editor"));
    ASSERT_TRUE(view);
  }

  void TearDown() override
  {
    // The view goes first, while its controller, the parent window and the X connection still
    // exist. The host goes last because the parent window belongs to it.
    view.Reset();
    instance.reset();
    VST3HostTest::TearDown();
    host.reset();
    // The view gave back its reference on the frame's run loop.
    EXPECT_EQ(frame.RefCount(), 1);
  }

  // setFrame with the frame that offers the run loop, then attached in the parent window.
  void AttachEditor()
  {
    ASSERT_EQ(view->isPlatformTypeSupported(kX11), kResultOk);
    // The size has to be right before attached(), while the view has no window yet.
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right - size.left, kEditorW);
    EXPECT_EQ(size.bottom - size.top, kEditorH);
    // The frame must be set before attached(), because attaching is when the view registers its
    // descriptor and timer.
    ASSERT_EQ(view->setFrame(&frame), kResultOk);
    ASSERT_EQ(view->attached(AsParent(parent), kX11), kResultOk);
    // Exactly one child also means that a second attach in the same test finds no window left over
    // from the first.
    const std::vector<Window> children = host->Children(parent);
    ASSERT_EQ(children.size(), 1u);
    editor = children[0];
    // Waiting for the first complete picture gives each test a drawn, settled editor to send input
    // to. Callers wrap AttachEditor() in ASSERT_NO_FATAL_FAILURE, since an ASSERT here leaves only
    // this helper.
    ASSERT_TRUE(RunUntilScreenShowsHostValues());
    // Edits caused by opening the editor fall before this mark, so TakeEdits() does not report
    // them.
    editsSeen = mHandler.Edits().size();
  }

  // The loop index serves as the ParamID, so the values come out in the order of IDs 0 to
  // kNumParams - 1.
  std::vector<double> HostValues()
  {
    std::vector<double> values;
    for (int i = 0; i < kNumParams; ++i) values.push_back(instance->Controller()->getParamNormalized(i));
    return values;
  }

  // Runs the host's loop until the window shows what a fresh Orvek draws for the values the
  // host reads.
  bool RunUntilScreenShowsHostValues()
  {
    // The expected picture is drawn once, from the values at this moment. Tests that change a
    // parameter therefore first wait for the change to arrive; a later change would leave the loop
    // comparing with an outdated picture.
    const auto expected = RenderOffscreen(HostValues());
    return RunUntil([&] {
      const auto shot = host->Capture(editor);
      // A capture that gives nothing counts as "not yet" and the loop goes on. Otherwise the match
      // has to be exact, without one differing pixel.
      return shot && CountDifferentPixels(*shot, *expected) == 0;
    });
  }
  bool RunUntil(const std::function<bool()>& done)
  {
    // Synchronising here lets the input a test has just sent reach the X server before the loop
    // starts, and the one inside the loop does the same for each check of done().
    host->Sync();
    return frame.RunUntil([&] {
      host->Sync();
      return done();
    });
  }

  void SaveShot(const std::string& name)
  {
    const auto shot = host->Capture(editor);
    ASSERT_NE(shot, nullptr);
    const std::string path = ArtefactDir() + "/" + name + ".png";
    EXPECT_TRUE(WritePng(*shot, path)) << path;
  }

  // The edits the component handler saw since the last call.
  std::vector<Edit> TakeEdits()
  {
    // The handler's list only grows from the fixture's point of view, so a mark separates old
    // edits from new. With 5 edits recorded and the mark at 2, this returns the last 3 and moves
    // the mark to 5; a second call then returns none.
    const std::vector<Edit>& all = mHandler.Edits();
    std::vector<Edit> edits(all.begin() + static_cast<std::ptrdiff_t>(editsSeen), all.end());
    editsSeen = all.size();
    return edits;
  }
  // Looks only past the mark, so the end of an earlier gesture on the same parameter cannot
  // satisfy it. The size check also keeps back() away from an empty list. The mark stays put,
  // which leaves the whole gesture for TakeEdits().
  bool LastEditEnds(Vst::ParamID id) const
  {
    const std::vector<Edit>& all = mHandler.Edits();
    return all.size() > editsSeen && all.back().kind == Edit::kEnd && all.back().id == id;
  }

  std::unique_ptr<X11TestHost> host;
  Window parent = 0;
  Window editor = 0;
  // Declared before instance and view, so it is destroyed after them and outlasts the reference
  // the view holds. Its own count starts at 1.
  vst3host::HostRunLoopFrame frame;
  std::unique_ptr<vst3host::PluginInstance> instance;
  HostRef<IPlugView> view;
  // Number of entries in the handler's list that were already handed out or passed over.
  std::size_t editsSeen = 0;
};

TEST_F(VST3EditorTest, AttachesAnEditorSizedChildAndRegistersWithTheFramesRunLoop)
{
  ASSERT_NO_FATAL_FAILURE(AttachEditor());
  XWindowAttributes attributes{};
  ASSERT_TRUE(host->Attributes(editor, &attributes));
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, kEditorW);
  EXPECT_EQ(attributes.height, kEditorH);
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_EQ(host->Name(editor), "IPlug");
  SaveShot("vst3_editor_defaults");

  // One handler on an open descriptor and one timer of the editor's 40 ms, on a run loop
  // that the view holds a reference to.
  ASSERT_EQ(frame.EventHandlers().size(), 1u);
  // F_GETFD fails with -1 on a descriptor that is not open, so this tests the descriptor without
  // reading from it.
  EXPECT_NE(fcntl(frame.EventHandlers()[0].fd, F_GETFD), -1);
  ASSERT_EQ(frame.Timers().size(), 1u);
  EXPECT_EQ(frame.Timers()[0].period, 40u);
  // One reference is the test's own, the other the view's.
  EXPECT_EQ(frame.RefCount(), 2);

  EXPECT_EQ(view->removed(), kResultOk);
  host->Sync();
  EXPECT_TRUE(host->Children(parent).empty());
  EXPECT_TRUE(frame.EventHandlers().empty());
  EXPECT_TRUE(frame.Timers().empty());
  // The count falls at removed(), while the frame is still set: the view's reference lasts as long
  // as the attachment, not as long as the frame pointer.
  EXPECT_EQ(frame.RefCount(), 1);
  EXPECT_EQ(view->setFrame(nullptr), kResultOk);

  // Attached again, it registers again.
  ASSERT_NO_FATAL_FAILURE(AttachEditor());
  EXPECT_EQ(frame.Timers().size(), 1u);
  EXPECT_EQ(view->removed(), kResultOk);
}

TEST_F(VST3EditorTest, ReleasedWhileAttachedUnregistersAndClosesTheWindow)
{
  ASSERT_NO_FATAL_FAILURE(AttachEditor());
  // The last release comes without removed() before it, so it has to do the same clean-up by
  // itself. TearDown later resets a view that is already empty.
  view.Reset();
  host->Sync();
  EXPECT_TRUE(host->Children(parent).empty());
  EXPECT_TRUE(frame.EventHandlers().empty());
  EXPECT_TRUE(frame.Timers().empty());
  EXPECT_EQ(frame.RefCount(), 1);
}

TEST_F(VST3EditorTest, ANewFrameWhileAttachedBringsItsRunLoop)
{
  ASSERT_NO_FATAL_FAILURE(AttachEditor());
  // This frame dies at the end of the test, before TearDown releases the view, so removed() has to
  // run here while it still exists.
  vst3host::HostRunLoopFrame other;
  EXPECT_EQ(view->setFrame(&other), kResultOk);
  EXPECT_TRUE(frame.Timers().empty());
  EXPECT_EQ(frame.RefCount(), 1);
  EXPECT_EQ(other.Timers().size(), 1u);
  EXPECT_EQ(other.EventHandlers().size(), 1u);
  // The new loop drives the editor.
  host->Click(editor, kFaceSwitch.x, kFaceSwitch.y);
  host->Sync();
  // The fixture's RunUntil() spins the old frame, which has no registrations left, so the test
  // spins the new one directly and synchronises by hand first.
  ASSERT_TRUE(other.RunUntil([&] { return LastEditEnds(kFace); }));
  EXPECT_EQ(instance->Controller()->getParamNormalized(kFace), 1.0);
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_TRUE(other.Timers().empty());
  EXPECT_EQ(other.RefCount(), 1);
}

TEST_F(VST3EditorTest, WithoutARunLoopOnTheFrameTheHostContextsDrivesTheEditor)
{
  vst3host::HostRunLoopContext context;
  auto second = Create();
  ASSERT_TRUE(second->Valid());
  ASSERT_EQ(second->Initialize(&context), kResultOk);
  // Declared after second and so destroyed before it. The Shutdown() below has to drop the
  // instance's reference while the handler still exists.
  HostComponentHandler handler;
  ASSERT_EQ(second->Controller()->setComponentHandler(&handler), kResultOk);
  // This test's editor only: the fixture's view stays closed.
  HostRef<IPlugView> secondView(second->Controller()->createView("editor"));
  ASSERT_TRUE(secondView);
  // This frame offers no run loop, which leaves the context given to Initialize() as the view's
  // source for one.
  vst3host::HostPlugFrame plainFrame;
  ASSERT_EQ(secondView->setFrame(&plainFrame), kResultOk);
  ASSERT_EQ(secondView->attached(AsParent(parent), kX11), kResultOk);
  ASSERT_EQ(host->Children(parent).size(), 1u);
  editor = host->Children(parent)[0];
  EXPECT_EQ(context.Timers().size(), 1u);
  EXPECT_EQ(context.EventHandlers().size(), 1u);

  host->Click(editor, kBypassSwitch.x, kBypassSwitch.y);
  host->Sync();
  // The handler is new and local, so no mark is needed, only the check for an empty list before
  // back().
  ASSERT_TRUE(context.RunUntil([&] { return !handler.Edits().empty() && handler.Edits().back().kind == Edit::kEnd; }));
  EXPECT_EQ(second->Controller()->getParamNormalized(kBypass), 1.0);
  EXPECT_EQ(secondView->removed(), kResultOk);
  EXPECT_TRUE(context.Timers().empty());
  EXPECT_TRUE(context.EventHandlers().empty());
  // The view and the instance let go before the counts are read; a count of 1 then means only the
  // test's own reference is left.
  secondView.Reset();
  second->Shutdown();
  EXPECT_EQ(context.RefCount(), 1);
  EXPECT_EQ(handler.RefCount(), 1);
}

TEST_F(VST3EditorTest, DraggingAKnobEditsItInsideOneGesture)
{
  ASSERT_NO_FATAL_FAILURE(AttachEditor());
  // 110 pixels down from the top of "LP Freq": half the range.
  host->Drag(editor, kLPFreqKnob.x, kLPFreqKnob.y, 0, 110);
  ASSERT_TRUE(RunUntil([&] { return LastEditEnds(kLPFreq); }));
  EXPECT_NEAR(instance->Controller()->getParamNormalized(kLPFreq), 0.5, 1e-9);
  const std::vector<Edit> edits = TakeEdits();
  // A drag may arrive as any number of moves, so only the least is fixed: a begin, one perform and
  // an end.
  ASSERT_GE(edits.size(), 3u);
  EXPECT_EQ(edits.front(), (Edit{Edit::kBegin, kLPFreq, 0.0}));
  EXPECT_EQ(edits.back(), (Edit{Edit::kEnd, kLPFreq, 0.0}));
  for (const Edit& edit : edits) EXPECT_EQ(edit.id, static_cast<Vst::ParamID>(kLPFreq));
  // The entry before the end is the last perform, and it must carry the value the controller
  // settled on.
  EXPECT_EQ(edits[edits.size() - 2].kind, Edit::kPerform);
  EXPECT_NEAR(edits[edits.size() - 2].value, 0.5, 1e-9);
  ASSERT_TRUE(RunUntilScreenShowsHostValues());
  SaveShot("vst3_editor_lp_knob_dragged");
  EXPECT_EQ(view->removed(), kResultOk);
}

TEST_F(VST3EditorTest, ClickingASwitchTogglesItInsideOneGesture)
{
  ASSERT_NO_FATAL_FAILURE(AttachEditor());
  host->Click(editor, kFaceSwitch.x, kFaceSwitch.y);
  ASSERT_TRUE(RunUntil([&] { return LastEditEnds(kFace); }));
  EXPECT_EQ(instance->Controller()->getParamNormalized(kFace), 1.0);
  // A switch jumps straight to its new value, so the whole list can be compared, with a single
  // perform between begin and end.
  const std::vector<Edit> expected = {
    {Edit::kBegin, kFace, 0.0}, {Edit::kPerform, kFace, 1.0}, {Edit::kEnd, kFace, 0.0}};
  EXPECT_EQ(TakeEdits(), expected);
  ASSERT_TRUE(RunUntilScreenShowsHostValues());
  SaveShot("vst3_editor_face_on");
  EXPECT_EQ(view->removed(), kResultOk);
}

TEST_F(VST3EditorTest, DoubleClickOpensTheFieldAndTheTypedValueReachesTheHost)
{
  ASSERT_NO_FATAL_FAILURE(AttachEditor());
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  host->Advance(80);
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  // The text field is a child window of the editor, so its opening and closing show in the number
  // of children.
  ASSERT_TRUE(RunUntil([&] { return host->Children(editor).size() == 1; }));
  const Window box = host->Children(editor)[0];
  // Throws away whatever the two clicks reported, so that the count below covers the typed value
  // alone.
  TakeEdits();

  host->Type(box, "2000");
  host->Key(box, XK_Return);
  // Enter marks the field; the timer's tick commits it and closes the field.
  ASSERT_TRUE(RunUntil([&] { return host->Children(editor).empty(); }));
  // The parameter's own conversion supplies the expected value, so the test holds whatever curve
  // maps 2000 to the normalized range.
  Orvek reference(IPlugInstanceInfo{});
  const double expected = reference.GetParam(kLMFFreq)->GetNormalized(2000.0);
  EXPECT_NEAR(instance->Controller()->getParamNormalized(kLMFFreq), expected, 1e-9);
  // The typed value reaches the host without a gesture around it.
  const std::vector<Edit> edits = TakeEdits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].kind, Edit::kPerform);
  EXPECT_EQ(edits[0].id, static_cast<Vst::ParamID>(kLMFFreq));
  EXPECT_NEAR(edits[0].value, expected, 1e-9);
  ASSERT_TRUE(RunUntilScreenShowsHostValues());
  SaveShot("vst3_editor_lmf_typed_2000");
  EXPECT_EQ(view->removed(), kResultOk);
}

TEST_F(VST3EditorTest, AWheelNotchMovesAKnobByOneHundredth)
{
  ASSERT_NO_FATAL_FAILURE(AttachEditor());
  const double before = instance->Controller()->getParamNormalized(kOutput);
  // X11 reports the wheel as buttons; Button4 is one notch up, sent as a press and a release.
  host->Press(editor, kOutputKnob.x, kOutputKnob.y, Button4);
  host->Release(editor, kOutputKnob.x, kOutputKnob.y, Button4);
  // A notch sends a perform without a begin or an end, so LastEditEnds() would never become true
  // here; the changed value is the signal.
  ASSERT_TRUE(RunUntil([&] { return instance->Controller()->getParamNormalized(kOutput) != before; }));
  // The tolerance is a tenth of the step, narrow enough to tell one notch of 0.01 from two of
  // 0.02.
  EXPECT_NEAR(instance->Controller()->getParamNormalized(kOutput), before + 0.01, 1e-3);
  const std::vector<Edit> edits = TakeEdits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].kind, Edit::kPerform);
  EXPECT_EQ(edits[0].id, static_cast<Vst::ParamID>(kOutput));
  EXPECT_NEAR(edits[0].value, before + 0.01, 1e-3);
  ASSERT_TRUE(RunUntilScreenShowsHostValues());
  EXPECT_EQ(view->removed(), kResultOk);
}

} // namespace
} // namespace vst3test
