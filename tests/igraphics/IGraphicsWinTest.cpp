// The window operations that format layers call, with the headless window system and with
// window systems that fail.
#include <gtest/gtest.h>

#include <vector>

#include "platform/igraphics/IGraphicsHeadless.h"
#include "tests/igraphics/TestEditor.h"

namespace {

const IMouseMod kLeft{true, false, false, false, false};

class RefusingWindowSystem : public IGraphicsWindowSystem {
public:
  bool Open(IGraphics&, void*) override { return false; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  void Invalidate(const IRECT&) override {}
};

std::unique_ptr<IGraphicsWindowSystem> MakeRefusing() { return std::make_unique<RefusingWindowSystem>(); }
std::unique_ptr<IGraphicsWindowSystem> MakeNothing() { return nullptr; }

// Restores the process-wide default after a test that replaced it.
struct DefaultFactoryGuard {
  ~DefaultFactoryGuard() { IGraphicsWin::SetDefaultWindowSystemFactory(nullptr); }
};

IGraphicsHeadless& Headless(IGraphicsWin& gfx) { return dynamic_cast<IGraphicsHeadless&>(*gfx.GetWindowSystem()); }

}  // namespace

TEST(IGraphicsWin, HeadlessWindowOpensDrawsAndCloses)
{
  TestEditor e;
  EXPECT_FALSE(e.gfx->WindowIsOpen());
  int parent = 0;
  ASSERT_TRUE(e.gfx->OpenWindow(&parent));
  EXPECT_TRUE(e.gfx->WindowIsOpen());
  IGraphicsHeadless& window = Headless(*e.gfx);
  EXPECT_EQ(window.GetParent(), &parent);
  // The first picture is complete.
  EXPECT_FALSE(e.gfx->IsDirty(nullptr));
  EXPECT_EQ(e.gfx->GetDrawBitmap()->GetPixel(20, 20), TestFrameColor(17));
  // A change from the host reaches the window on the next tick, only where it is.
  e.gfx->SetParameterFromPlug(TestPlug::kToggle, 1.0, true);
  EXPECT_EQ(window.TakeInvalidArea(), IRECT());
  e.gfx->OnTimerTick();
  EXPECT_EQ(window.TakeInvalidArea(), e.toggle->GetRECT());
  e.gfx->OnTimerTick();
  EXPECT_EQ(window.TakeInvalidArea(), IRECT());
  e.gfx->CloseWindow();
  EXPECT_FALSE(e.gfx->WindowIsOpen());
  // Reopening marks everything dirty and draws it again.
  ASSERT_TRUE(e.gfx->OpenWindow(nullptr));
  EXPECT_FALSE(e.gfx->IsDirty(nullptr));
}

TEST(IGraphicsWin, TheWindowShowsTheTextEntryField)
{
  TestEditor e;
  ASSERT_TRUE(e.gfx->OpenWindow(nullptr));
  IGraphicsHeadless& window = Headless(*e.gfx);
  e.gfx->OnMouseDblClick(20, 20, kLeft);
  EXPECT_EQ(window.GetShownTextEntry(), e.gfx->GetTextEntry());
  ASSERT_NE(window.GetShownTextEntry(), nullptr);
  e.gfx->OnTextEntryFocusLost();
  EXPECT_EQ(window.GetShownTextEntry(), nullptr);
  // Closing the window closes an open field.
  e.gfx->OnMouseDblClick(20, 20, kLeft);
  e.gfx->CloseWindow();
  EXPECT_EQ(e.gfx->GetTextEntry(), nullptr);
}

TEST(IGraphicsWin, ClosingDuringADragEndsTheGesture)
{
  TestEditor e;
  ASSERT_TRUE(e.gfx->OpenWindow(nullptr));
  e.gfx->OnMouseDown(20, 20, kLeft);
  e.gfx->CloseWindow();
  EXPECT_EQ(e.gfx->GetMouseCapture(), -1);
  EXPECT_EQ(e.plug.TakeCalls(), (std::vector<PlugCall>{Begin(TestPlug::kGain), End(TestPlug::kGain)}));
  // Closing a closed window does nothing more.
  e.gfx->CloseWindow();
  EXPECT_TRUE(e.plug.calls.empty());
}

TEST(IGraphicsWin, WindowSystemsThatFailGiveNoWindow)
{
  DefaultFactoryGuard guard;
  for (IGraphicsWindowSystemFactory factory : {&MakeRefusing, &MakeNothing}) {
    IGraphicsWin::SetDefaultWindowSystemFactory(factory);
    TestEditor e;
    EXPECT_FALSE(e.gfx->OpenWindow(nullptr));
    EXPECT_FALSE(e.gfx->WindowIsOpen());
  }
  // An object's own window system comes before the default.
  TestEditor e;
  e.gfx->SetWindowSystem(MakeHeadlessWindowSystem());
  EXPECT_TRUE(e.gfx->OpenWindow(nullptr));
  // Replacing the window system closes the window.
  e.gfx->SetWindowSystem(nullptr);
  EXPECT_FALSE(e.gfx->WindowIsOpen());
  IGraphicsWin::SetDefaultWindowSystemFactory(nullptr);
  EXPECT_EQ(IGraphicsWin::GetDefaultWindowSystemFactory(), &MakeHeadlessWindowSystem);
}

TEST(IGraphicsWin, ThePlainGraphicsObjectHasNoWindow)
{
  TestPlug plug;
  IGraphics gfx(&plug, 10, 10, 0);
  EXPECT_FALSE(gfx.OpenWindow(nullptr));
  EXPECT_FALSE(gfx.WindowIsOpen());
  gfx.CloseWindow();
}

TEST(IGraphicsWin, ControlsAreDeletedLastAttachedFirst)
{
  static std::vector<int> deleted;
  struct Tracked : IControl {
    Tracked(int id) : IControl(nullptr, IRECT()), id(id) {}
    ~Tracked() override { deleted.push_back(id); }
    int id;
  };
  deleted.clear();
  {
    IGraphicsWin gfx(nullptr, 10, 10, 0);
    gfx.AttachControl(new Tracked(1));
    gfx.AttachControl(new Tracked(2));
    gfx.AttachControl(new Tracked(3));
    EXPECT_EQ(gfx.AttachControl(std::unique_ptr<IControl>()), -1);
    EXPECT_EQ(gfx.NControls(), 3);
    EXPECT_EQ(gfx.GetControl(3), nullptr);
    EXPECT_EQ(gfx.GetControl(-1), nullptr);
  }
  EXPECT_EQ(deleted, (std::vector<int>{3, 2, 1}));
}
