// The editor on an X server of its own with a 16-bit screen, where every pixel is
// converted on its way to the server.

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

}  // namespace
