// The Orvek editor driven as a VST3 host's Linux run loop drives it: a handler on the X
// connection's descriptor and a timer of the editor's period.

#include <poll.h>

#include <functional>

#include "core/OrvekParams.h"
#include "tests/x11/X11EditorFixture.h"

// X11 after the project's headers: its macros clash with their names.
#include <X11/keysym.h>

namespace {

// A host's run loop: calls OnFdReady when the registered descriptor is readable and
// OnTimer every period, on this thread, until the condition holds.
class TestRunLoop {
public:
  using Clock = std::chrono::steady_clock;

  void RegisterEventHandler(int fd, std::function<void()> handler)
  {
    mFd = fd;
    mOnFd = std::move(handler);
  }
  void RegisterTimer(int periodMs, std::function<void()> handler)
  {
    mPeriod = std::chrono::milliseconds(periodMs);
    mOnTimer = std::move(handler);
    mNextTimer = Clock::now() + mPeriod;
  }
  void Unregister()
  {
    mFd = -1;
    mOnFd = nullptr;
    mOnTimer = nullptr;
  }
  int TimerCalls() const { return mTimerCalls; }
  int FdCalls() const { return mFdCalls; }

  // False if the condition did not come true within a generous limit (a broken editor,
  // not a slow one).
  bool RunUntil(const std::function<bool()>& done)
  {
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (Clock::now() > giveUp) return false;
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(mNextTimer - Clock::now()).count();
      pollfd readable{mFd, POLLIN, 0};
      if (mFd >= 0 && poll(&readable, 1, static_cast<int>(wait > 0 ? wait : 0)) > 0 && mOnFd) {
        ++mFdCalls;
        mOnFd();
      }
      if (Clock::now() >= mNextTimer && mOnTimer) {
        mNextTimer += mPeriod;
        ++mTimerCalls;
        mOnTimer();
      }
    }
    return true;
  }

private:
  int mFd = -1;
  std::function<void()> mOnFd;
  std::chrono::milliseconds mPeriod{40};
  std::function<void()> mOnTimer;
  Clock::time_point mNextTimer;
  int mTimerCalls = 0;
  int mFdCalls = 0;
};

class X11EditorRunLoopTest : public X11EditorTest {
protected:
  void OpenInRunLoop()
  {
    ASSERT_TRUE(gfx->OpenWindow(AsParent(parent)));
    x11 = GetIGraphicsX11(gfx);
    ASSERT_NE(x11, nullptr);
    editor = x11->GetWindow();
    ASSERT_GE(x11->ConnectionFd(), 0);
    // What the VST3 view does in attached().
    loop.RegisterEventHandler(x11->ConnectionFd(), [this] { x11->OnFdReady(); });
    loop.RegisterTimer(x11->TimerPeriodMs(), [this] { x11->OnTimer(); });
    host->Sync();
  }
  void CloseInRunLoop()
  {
    // What removed() does: unregister first, the descriptor goes with the last window.
    loop.Unregister();
    gfx->CloseWindow();
  }
  bool LastCallEnds(int paramIdx) const
  {
    return !plug->calls.empty() && plug->calls.back().kind == HostCall::kEnd && plug->calls.back().paramIdx == paramIdx;
  }

  TestRunLoop loop;
};

TEST_F(X11EditorRunLoopTest, ShowsTheSurfaceOnceTheRunLoopRuns)
{
  OpenInRunLoop();
  ASSERT_TRUE(loop.RunUntil([&] { return loop.TimerCalls() >= 2; }));
  x11->Sync();
  const auto shot = host->Capture(editor);
  EXPECT_EQ(CountDifferentPixels(*shot, *gfx->GetDrawBitmap()), 0);
  CloseInRunLoop();
  EXPECT_EQ(x11->ConnectionFd(), -1);
}

TEST_F(X11EditorRunLoopTest, TakesDragClickWheelAndTypedEntry)
{
  OpenInRunLoop();

  host->Drag(editor, kLPFreqKnob.x, kLPFreqKnob.y, 0, 110);
  host->Sync();
  ASSERT_TRUE(loop.RunUntil([&] { return LastCallEnds(kLPFreq); }));
  EXPECT_NEAR(plug->GetParam(kLPFreq)->GetNormalized(), 0.5, 1e-9);
  EXPECT_GT(loop.FdCalls(), 0);

  host->Advance(1000);
  host->Click(editor, kFaceSwitch.x, kFaceSwitch.y);
  host->Sync();
  ASSERT_TRUE(loop.RunUntil([&] { return LastCallEnds(kFace); }));
  EXPECT_EQ(plug->GetParam(kFace)->Value(), 1.0);

  const double output = plug->GetParam(kOutput)->GetNormalized();
  host->Press(editor, kOutputKnob.x, kOutputKnob.y, Button4);
  host->Sync();
  ASSERT_TRUE(loop.RunUntil([&] { return plug->GetParam(kOutput)->GetNormalized() != output; }));
  EXPECT_NEAR(plug->GetParam(kOutput)->GetNormalized(), output + 0.01, 1e-3);

  host->Advance(1000);
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  host->Advance(80);
  host->Click(editor, kLMFFreqKnob.x, kLMFFreqKnob.y);
  host->Sync();
  ASSERT_TRUE(loop.RunUntil([&] { return FieldWindows().size() == 1; }));
  const Window box = FieldWindows()[0];
  host->Type(box, "2000");
  host->Key(box, XK_Return);
  host->Sync();
  // Enter only marks the field; the timer's tick commits it.
  ASSERT_TRUE(loop.RunUntil([&] { return gfx->GetTextEntry() == nullptr; }));
  EXPECT_NEAR(plug->GetParam(kLMFFreq)->Value(), 2000.0, 0.5);

  ASSERT_TRUE(loop.RunUntil([&] {
    IRECT dirty;
    return !gfx->IsDirty(&dirty);
  }));
  x11->Sync();
  const auto shot = host->Capture(editor);
  SaveShot(*shot, "editor_run_loop_after_input");
  EXPECT_EQ(CountDifferentPixels(*shot, *RenderOffscreen(*plug)), 0);
  CloseInRunLoop();
}

TEST_F(X11EditorRunLoopTest, EveryEditorReportsTheSharedDescriptor)
{
  OpenInRunLoop();
  RecordingOrvek second;
  const Window secondParent = host->MakeParent(900, 250);
  ASSERT_TRUE(second.GetGUI()->OpenWindow(AsParent(secondParent)));
  IGraphicsX11* secondX11 = GetIGraphicsX11(second.GetGUI());
  EXPECT_EQ(secondX11->ConnectionFd(), x11->ConnectionFd());
  // The first editor's handler also serves the second editor's window.
  host->Click(secondX11->GetWindow(), kBypassSwitch.x, kBypassSwitch.y);
  host->Sync();
  ASSERT_TRUE(loop.RunUntil([&] { return second.GetParam(kBypass)->Value() == 1.0; }));
  second.GetGUI()->CloseWindow();
  EXPECT_EQ(secondX11->ConnectionFd(), -1);
  EXPECT_GE(x11->ConnectionFd(), 0);
  CloseInRunLoop();
}

}  // namespace
