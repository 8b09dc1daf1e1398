// The editor on screens and visuals other than the usual 24-bit one: a 16-bit screen,
// where every pixel is converted on its way to the server, and a host window of a 32-bit
// visual with alpha.

#include "core/OrvekParams.h"
#include "tests/x11/X11EditorFixture.h"

namespace {

TEST(X11EditorDepthTest, ShowsTheSurfaceOnASixteenBitScreen)
{
  if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  const auto server = XvfbServer::Start(16);
  ASSERT_NE(server, nullptr);
  server->MakeCurrent();
  {
    X11TestHost host(server->DisplayName());
    ASSERT_TRUE(host.IsConnected());
    const Window parent = host.MakeParent(900, 250);
    UseThisProgramsResources();
    Orvek plug(IPlugInstanceInfo{});
    auto* gfx = dynamic_cast<IGraphicsWin*>(plug.GetGUI());
    ASSERT_NE(gfx, nullptr);
    gfx->SetWindowSystem(MakeX11WindowSystem());
    ASSERT_TRUE(gfx->OpenWindow(AsParent(parent)));
    IGraphicsX11* x11 = GetIGraphicsX11(gfx);
    ASSERT_NE(x11, nullptr);
    x11->Sync();
    x11->OnTimer();
    x11->Sync();
    const auto shot = host.Capture(x11->GetWindow());
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(WritePng(*shot, ArtefactDir() + "/editor_16bit.png"));
    // Five or six bits a channel: each may be a quantisation step off.
    EXPECT_EQ(CountDifferentPixels(*shot, *gfx->GetDrawBitmap(), 9), 0);
    gfx->CloseWindow();
  }
  EXPECT_EQ(X11ConnectionUsers(), 0);
  if (XvfbServer* shared = XvfbServer::Shared()) shared->MakeCurrent();
}

using X11EditorVisualTest = X11EditorTest;

TEST_F(X11EditorVisualTest, ShowsOpaquePixelsInAnAlphaVisualParent)
{
  const Window argb = host->MakeArgbParent(900, 250);
  if (!argb) GTEST_SKIP() << "the server has no 32-bit visual";
  parent = argb;
  OpenEditor();
  XWindowAttributes attributes{};
  ASSERT_TRUE(host->Attributes(editor, &attributes));
  EXPECT_EQ(attributes.depth, 32);
  EXPECT_EQ(CountDifferentPixels(*host->Capture(editor), *gfx->GetDrawBitmap()), 0);
  EXPECT_EQ(host->RawPixel(editor, 400, 100) >> 24, 0xFFu);

  // The text entry box draws itself opaque too.
  host->Click(editor, kLPFreqKnob.x, kLPFreqKnob.y);
  host->Advance(50);
  host->Click(editor, kLPFreqKnob.x, kLPFreqKnob.y);
  Pump();
  const std::vector<Window> boxes = FieldWindows();
  ASSERT_EQ(boxes.size(), 1u);
  const auto box = host->Capture(boxes[0]);
  ASSERT_NE(box, nullptr);
  SaveShot(*box, "field_in_alpha_visual");
  EXPECT_EQ(host->RawPixel(boxes[0], 2, 2) >> 24, 0xFFu);
  EXPECT_EQ(host->RawPixel(boxes[0], 0, 0) >> 24, 0xFFu);
}

}  // namespace
