#include "tests/x11/X11EditorFixture.h"

#include <cstdlib>

#include "core/OrvekParams.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/resources/ModuleHandle.h"

int CountDifferentPixels(const LICE_IBitmap& a, const LICE_IBitmap& b, int tolerance)
{
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height() + 1;
  int different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const LICE_pixel p = a.GetPixel(x, y);
      const LICE_pixel q = b.GetPixel(x, y);
      const auto off = [tolerance](unsigned u, unsigned v) { return std::abs(int(u) - int(v)) > tolerance; };
      if (off(LICE_GETR(p), LICE_GETR(q)) || off(LICE_GETG(p), LICE_GETG(q)) || off(LICE_GETB(p), LICE_GETB(q)))
        ++different;
    }
  }
  return different;
}

std::unique_ptr<LICE_MemBitmap> CopyOf(const LICE_IBitmap& bitmap)
{
  auto copy = std::make_unique<LICE_MemBitmap>(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) copy->SetPixel(x, y, bitmap.GetPixel(x, y));
  return copy;
}

void UseThisProgramsResources() { SetPluginModuleHandle(const_cast<void*>(CurrentModuleHandle())); }

std::unique_ptr<LICE_MemBitmap> RenderOffscreen(const IPlugBase& plug)
{
  Orvek other(IPlugInstanceInfo{});
  IGraphics* gui = other.GetGUI();
  for (int i = 0; i < kNumParams; ++i) {
    other.GetParam(i)->Set(plug.GetParam(i)->Value());
    gui->SetParameterFromPlug(i, other.GetParam(i)->Value(), false);
  }
  gui->SetAllControlsDirty();
  gui->DrawDirty();
  return CopyOf(*gui->GetDrawBitmap());
}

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
  now = IGraphicsX11::Clock::now() + std::chrono::hours(1);
}

void X11EditorTest::TearDown()
{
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
