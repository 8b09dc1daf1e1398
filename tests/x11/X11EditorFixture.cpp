/*
 * Prepares each editor test with an X server, a host window and a plug-in, and drives the editor
 * by hand. Tests call OpenEditor first, as Pump needs the editor it finds.
 */
#include "tests/x11/X11EditorFixture.h"

void X11EditorTest::SetUp()
{
  if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer* server = XvfbServer::Shared();
  ASSERT_NE(server, nullptr) << "Xvfb did not start";
  server->MakeCurrent();
  host = std::make_unique<X11TestHost>(server->DisplayName());
  ASSERT_TRUE(host->IsConnected());
  parent = host->MakeParent(1024, 300);
  // As the VST2 and VST3 deliverables do when they load: the images come from this
  // program's embedded resources.
  UseThisProgramsResources();
  InstallX11WindowSystem();
  plug = std::make_unique<RecordingOrvek>();
  gfx = dynamic_cast<IGraphicsWin*>(plug->GetGUI());
  ASSERT_NE(gfx, nullptr);
  // With its images loaded, the bypass switch has its size.
  ASSERT_EQ(gfx->GetControl(14)->GetRECT(), IRECT(33, 20, 69, 68));
  // Test time starts an hour ahead and moves only by Pump, so real delays do not decide when a
  // tick is due.
  now = IGraphicsX11::Clock::now() + std::chrono::hours(1);
}

void X11EditorTest::TearDown()
{
  // The plug-in goes before the host whose window its editor lives in.
  plug.reset();
  host.reset();
  IGraphicsWin::SetDefaultWindowSystemFactory(nullptr);
  EXPECT_EQ(X11ConnectionUsers(), 0);
}

void X11EditorTest::OpenEditor()
{
  ASSERT_TRUE(gfx->OpenWindow(AsParent(parent)));
  x11 = GetIGraphicsX11(gfx);
  ASSERT_NE(x11, nullptr);
  editor = x11->GetWindow();
  ASSERT_NE(editor, 0u);
  Pump();
  plug->TakeCalls();
}

void X11EditorTest::Pump()
{
  // Host requests go out first, then the editor collects its events, handles them with a tick, and
  // waits until its drawing is done.
  host->Sync();
  x11->Sync();
  now += std::chrono::milliseconds(x11->TimerPeriodMs());
  x11->Idle(now);
  x11->Sync();
}

void X11EditorTest::SaveShot(const LICE_IBitmap& shot, const std::string& name)
{
  const std::string path = ArtefactDir() + "/" + name + ".png";
  EXPECT_TRUE(WritePng(shot, path)) << path;
}
