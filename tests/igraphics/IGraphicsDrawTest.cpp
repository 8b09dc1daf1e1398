// Drawing into the off-screen surface: what is dirty, what gets drawn, and the pixels.
#include <gtest/gtest.h>

#include <thread>

#include "platform/lice/LICE_Blit.h"
#include "tests/igraphics/TestEditor.h"

namespace {

// Poisons the whole surface, so that a redrawn pixel can be told from a kept one.
constexpr LICE_pixel kPoison = LICE_RGBA(255, 0, 255, 255);

void Poison(LICE_IBitmap& surface) { LICE_FillRect(&surface, surface.Bounds(), kPoison); }

// The right and bottom edges are exclusive, as in IRECT, so an empty rectangle gives true.
bool AllPixelsAre(const LICE_IBitmap& surface, const IRECT& r, LICE_pixel p)
{
  for (int y = r.T; y < r.B; ++y)
    for (int x = r.L; x < r.R; ++x)
      if (surface.GetPixel(x, y) != p) return false;
  return true;
}

}  // namespace

// A frame rate of 0 falls back to 25 per second, a period of 1000 / 25 = 40 ms; 50 per second
// gives 20 ms. The draw surface does not exist until the graphics object is attached to the
// plug-in, and then has the editor's size.
TEST(IGraphicsDraw, SurfacesComeWithTheAttachment)
{
  TestPlug plug;
  auto graphics = std::make_unique<IGraphicsWin>(&plug, 805, 198, 0);
  EXPECT_EQ(graphics->GetDrawBitmap(), nullptr);
  EXPECT_EQ(graphics->FPS(), 25);
  EXPECT_EQ(graphics->TimerPeriodMs(), 40);
  IGraphicsWin* raw = graphics.get();
  // The plug-in takes ownership here, so the test goes on with the raw pointer.
  plug.AttachGraphics(graphics.release());
  EXPECT_EQ(plug.GetGUI(), raw);
  ASSERT_NE(raw->GetDrawBitmap(), nullptr);
  EXPECT_EQ(raw->GetDrawBitmap()->Width(), 805);
  EXPECT_EQ(raw->GetDrawBitmap()->Height(), 198);
  ASSERT_NE(raw->GetScratchBitmap(), nullptr);
  EXPECT_TRUE(raw->GetScratchBitmap()->Empty());
  EXPECT_EQ(IGraphicsWin(&plug, 10, 10, 50).TimerPeriodMs(), 20);
}

TEST(IGraphicsDraw, FirstDrawDrawsEverythingThenNothingIsDirty)
{
  TestEditor e;
  IRECT area;
  ASSERT_TRUE(e.gfx->IsDirty(&area));
  EXPECT_EQ(area, IRECT(0, 0, 200, 100));
  // Poisoned before the draw, so the colours checked below can have come from this draw alone.
  Poison(*e.gfx->GetDrawBitmap());
  ASSERT_TRUE(e.gfx->DrawDirty(&area));
  EXPECT_EQ(area, IRECT(0, 0, 200, 100));
  const LICE_IBitmap& surface = *e.gfx->GetDrawBitmap();
  EXPECT_EQ(surface.GetPixel(150, 90), kTestBackground);
  // Gain at 0.5 shows frame 17, Toggle frame 1, Freq (1000 of 200..2500) frame 12.
  EXPECT_TRUE(AllPixelsAre(surface, e.gain->GetRECT(), TestFrameColor(17)));
  EXPECT_TRUE(AllPixelsAre(surface, e.toggle->GetRECT(), TestFrameColor(1)));
  EXPECT_TRUE(AllPixelsAre(surface, e.freq->GetRECT(), TestFrameColor(e.freq->Frame())));
  EXPECT_FALSE(e.gfx->IsDirty(&area));
  EXPECT_FALSE(e.gfx->DrawDirty(&area));
}

TEST(IGraphicsDraw, OnlyTheDirtyControlIsDrawnAgain)
{
  TestEditor e;
  // Uses up the initial dirty state; otherwise the background would still be dirty and the whole
  // surface would be redrawn.
  e.gfx->DrawDirty();
  Poison(*e.gfx->GetDrawBitmap());
  e.gfx->SetParameterFromPlug(TestPlug::kToggle, 1.0, true);
  IRECT area;
  ASSERT_TRUE(e.gfx->DrawDirty(&area));
  // The reported area is the switch's rectangle alone. The poison left on the Gain knob and at
  // (150, 90) shows that neither the other control nor the background was painted.
  EXPECT_EQ(area, e.toggle->GetRECT());
  const LICE_IBitmap& surface = *e.gfx->GetDrawBitmap();
  EXPECT_TRUE(AllPixelsAre(surface, e.toggle->GetRECT(), TestFrameColor(2)));
  EXPECT_TRUE(AllPixelsAre(surface, e.gain->GetRECT(), kPoison));
  EXPECT_EQ(surface.GetPixel(150, 90), kPoison);
}

TEST(IGraphicsDraw, ADirtyBackgroundDrawsEverything)
{
  TestEditor e;
  e.gfx->DrawDirty();
  Poison(*e.gfx->GetDrawBitmap());
  // Control 0 is the background. It covers the whole editor, so painting it wipes the other
  // controls and they must be drawn again although their values did not change.
  e.gfx->GetControl(0)->SetDirty(false);
  IRECT area;
  ASSERT_TRUE(e.gfx->DrawDirty(&area));
  EXPECT_EQ(area, IRECT(0, 0, 200, 100));
  // Gain still holds 0.5, which is frame 0.5 * 32 + 1 = 17 of 33.
  EXPECT_TRUE(AllPixelsAre(*e.gfx->GetDrawBitmap(), e.gain->GetRECT(), TestFrameColor(17)));
  EXPECT_EQ(e.gfx->GetDrawBitmap()->GetPixel(0, 0), kTestBackground);
}

TEST(IGraphicsDraw, AFrameIsLaidOverTheBackgroundByItsAlpha)
{
  TestPlug plug;
  auto background = MakeSolid(60, 40, LICE_RGBA(20, 40, 200, 255));
  // Half-transparent frames, with the left half of frame 2 fully transparent.
  auto strip = MakeTestStrip(20, 20, 2, 128);
  // Frames are stacked downward, 20 rows each, so rows 20 to 39 are frame 2.
  for (int y = 20; y < 40; ++y)
    for (int x = 0; x < 10; ++x) strip->SetPixel(x, y, LICE_RGBA(255, 255, 255, 0));
  auto graphics = std::make_unique<IGraphicsWin>(&plug, 60, 40, 0);
  graphics->AttachBackground(IBitmap(background.get(), 60, 40, 1));
  // With parameter index -1 the switch is bound to no parameter, so its value comes from the
  // SetValue call below.
  auto* sw = new ISwitchControl(&plug, 30, 10, -1, IBitmap(strip.get(), 20, 40, 2));
  graphics->AttachControl(sw);
  IGraphicsWin* gfx = graphics.get();
  plug.AttachGraphics(graphics.release());
  // 1.0 selects the second of the two frames, the one with the transparent half.
  sw->SetValue(1.0);
  gfx->DrawDirty();
  const LICE_IBitmap& surface = *gfx->GetDrawBitmap();
  for (int y = 10; y < 30; ++y) {
    for (int x = 30; x < 50; ++x) {
      // Maps a surface pixel back to the strip: subtract the control's origin (30, 10), then add
      // 20 rows to reach frame 2. Surface (35, 15) comes from strip (5, 25), in the transparent
      // half, and (45, 15) from (15, 25), with alpha 128.
      const LICE_pixel source = strip->GetPixel(x - 30, 20 + (y - 10));
      ASSERT_EQ(surface.GetPixel(x, y), LICE_BlendOver(background->GetPixel(x, y), source, LICE_GETA(source)))
        << x << "," << y;
    }
  }
  // One fixed pixel from each half, so the test does not rest on LICE_BlendOver alone: the
  // transparent half keeps the background and the other half changes it.
  EXPECT_EQ(surface.GetPixel(35, 15), background->GetPixel(35, 15));
  EXPECT_NE(surface.GetPixel(45, 15), background->GetPixel(45, 15));
  // The background itself is a plain copy.
  EXPECT_EQ(surface.GetPixel(5, 5), background->GetPixel(5, 5));
}

TEST(IGraphicsDraw, HiddenControlsAreNotDrawn)
{
  TestEditor e;
  e.gfx->DrawDirty();
  e.gain->Hide(true);
  IRECT area;
  ASSERT_TRUE(e.gfx->DrawDirty(&area));
  // Hiding marks the control's rectangle dirty, so the background is painted over the knob's old
  // image.
  EXPECT_EQ(area, e.gain->GetRECT());
  EXPECT_TRUE(AllPixelsAre(*e.gfx->GetDrawBitmap(), e.gain->GetRECT(), kTestBackground));
}

TEST(IGraphicsDraw, NothingIsDrawnWithoutASurface)
{
  TestPlug plug;
  auto background = MakeSolid(10, 10, kTestBackground);
  // This object is never attached to the plug-in, so it has no surface until PrepDraw below.
  IGraphicsWin gfx(&plug, 10, 10, 0);
  gfx.AttachBackground(IBitmap(background.get(), 10, 10, 1));
  EXPECT_FALSE(gfx.DrawDirty());
  // The dirty flags wait for a surface.
  EXPECT_TRUE(gfx.IsDirty(nullptr));
  // A control whose image could not be had draws nothing.
  gfx.AttachControl(new IBitmapControl(&plug, 0, 0, -1, IBitmap()));
  gfx.PrepDraw();
  // Nothing was marked dirty by hand: the flags kept from the failed draw make this one paint. The
  // control with the empty bitmap sits over pixel (0, 0) and must leave the background showing
  // there.
  EXPECT_TRUE(gfx.DrawDirty());
  EXPECT_EQ(gfx.GetDrawBitmap()->GetPixel(0, 0), kTestBackground);
}

TEST(IGraphicsDraw, HostValuesFromAnotherThreadWhileTheWindowTicks)
{
  TestEditor e;
  ASSERT_TRUE(e.gfx->OpenWindow(nullptr));
  std::thread host([&] {
    // Steps of 0.001 from 0 to 1; the last, 1000 / 1000.0, is exactly 1.0, so the final value can
    // be compared for equality.
    for (int i = 0; i <= 1000; ++i) e.gfx->SetParameterFromPlug(TestPlug::kGain, i / 1000.0, true);
  });
  for (int i = 0; i < 1000; ++i) {
    e.gfx->OnTimerTick();
    // The pointer is over the Freq knob, so the window thread edits one control while the host
    // thread sets another, and the wheel cannot disturb Gain's final value.
    e.gfx->OnMouseWheel(110, 50, IMouseMod(), 120);
  }
  // Joined before the last tick, so that no host value can arrive after it.
  host.join();
  // The last value set is on the screen after the next tick.
  e.gfx->OnTimerTick();
  EXPECT_EQ(e.gain->GetValue(), 1.0);
  // A value of 1.0 shows the last frame, 1.0 * 32 + 1 = 33.
  EXPECT_TRUE(AllPixelsAre(*e.gfx->GetDrawBitmap(), e.gain->GetRECT(), TestFrameColor(33)));
}
