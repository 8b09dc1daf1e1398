// Orvek's editor description: layout, images, default frames and the drawn picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/igraphics/IBitmapControl.h"
#include "platform/igraphics/IKnobMultiControl.h"
#include "platform/igraphics/ISwitchControl.h"
#include "platform/lice/LICE_Blit.h"
#include "platform/resources/BitmapCache.h"
#include "tests/igraphics/OrvekEditorTesting.h"

namespace {

// What one knob or switch must look like just after construction. The isKnob flag also selects the
// strip size and the prompt setting that are checked; defaultFrame counts from 1.
struct Expected {
  bool isKnob;
  IRECT rect;
  int param;
  int resourceID;
  int defaultFrame;
};

// Row n describes plug.Control(n), so the order of the rows is part of the test. The frames agree
// with 1 + floor(0.5 + value * (N - 1)): 0.5 on a strip of 33 gives 1 + floor(16.5) = 17, and 2/3
// for the output gives 1 + floor(21.83) = 22.
const Expected kLayout[] = {
  {true, {93, 30, 148, 85}, kLPFreq, 105, 33},
  {true, {45, 112, 100, 167}, kHPFreq, 105, 1},
  {true, {175, 30, 230, 85}, kLFGain, 101, 17},
  {true, {130, 112, 185, 167}, kLFFreq, 101, 17},
  {true, {293, 30, 348, 85}, kLMFGain, 102, 17},
  {true, {230, 115, 285, 170}, kLMFQ, 102, 17},
  {true, {316, 115, 371, 170}, kLMFFreq, 102, 17},
  {true, {432, 30, 487, 85}, kHMFGain, 103, 17},
  {true, {407, 115, 462, 170}, kHMFQ, 103, 17},
  {true, {489, 115, 544, 170}, kHMFFreq, 103, 17},
  {true, {533, 30, 588, 85}, kHFGain, 104, 17},
  {true, {577, 112, 632, 167}, kHFFreq, 104, 17},
  {true, {624, 23, 679, 78}, kOutput, 105, 22},
  {false, {33, 20, 69, 68}, kBypass, 107, 1},
  {false, {672, 121, 708, 169}, kFace, 109, 1},
  {false, {733, 121, 769, 169}, kSpecial, 108, 1},
};

// Tries the knob class first and takes everything else, background and switches alike, as an
// IBitmapControl. That second cast is to a reference, so a control of neither class throws
// std::bad_cast instead of giving a null pointer. The result refers into the control and must not
// outlive it.
const IBitmap& BitmapOf(const IControl& control)
{
  if (auto* knob = dynamic_cast<const IKnobMultiControl*>(&control)) return knob->GetBitmap();
  return dynamic_cast<const IBitmapControl&>(control).GetBitmap();
}

// Follows the same two routes as BitmapOf. The number returned counts from 1.
int FrameOf(const IControl& control)
{
  if (auto* knob = dynamic_cast<const IKnobMultiControl*>(&control)) return knob->Frame();
  return dynamic_cast<const IBitmapControl&>(control).Frame();
}

}  // namespace

TEST_F(OrvekEditorTest, GraphicsObject)
{
  RecordingOrvek plug;
  ASSERT_TRUE(plug.HasEditor());
  IGraphicsWin& gfx = plug.Gfx();
  EXPECT_EQ(gfx.Width(), 805);
  EXPECT_EQ(gfx.Height(), 198);
  EXPECT_EQ(gfx.FPS(), 25);
  // The period follows from the rate: 1000 ms / 25 = 40 ms.
  EXPECT_EQ(gfx.TimerPeriodMs(), 40);
  EXPECT_EQ(gfx.GetPlug(), &plug);
  EXPECT_EQ(gfx.GetModuleHandle(), GetPluginModuleHandle());
  // The background and the sixteen knobs and switches.
  EXPECT_EQ(gfx.NControls(), 17);
  // The drawing surface exists at full size before a window is opened.
  ASSERT_NE(gfx.GetDrawBitmap(), nullptr);
  EXPECT_EQ(gfx.GetDrawBitmap()->Width(), 805);
  EXPECT_EQ(gfx.GetDrawBitmap()->Height(), 198);
  EXPECT_TRUE(gfx.GetScratchBitmap()->Empty());
  EXPECT_FALSE(gfx.WindowIsOpen());
}

TEST_F(OrvekEditorTest, BackgroundThenSixteenControlsInOrder)
{
  RecordingOrvek plug;
  IGraphics& gfx = plug.Gfx();
  const auto* background = dynamic_cast<const IBitmapControl*>(gfx.GetControl(0));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetRECT(), IRECT(0, 0, 805, 198));
  EXPECT_EQ(background->ParamIdx(), -1);
  // The background is copied, not blended, so it replaces whatever the surface held before. The
  // controls checked below are blended over it by their alpha.
  EXPECT_EQ(background->GetBlend().mMethod, IChannelBlend::kBlendCopy);
  // Comparing pointers proves that the control shows the cached image itself and not a copy of it.
  EXPECT_EQ(background->GetBitmap().mData, BitmapCache::ForThisModule().Find(106));
  EXPECT_EQ(background->GetBitmap().N, 1);

  for (int n = 0; n < 16; ++n) {
    const Expected& want = kLayout[n];
    const IControl& control = plug.Control(n);
    SCOPED_TRACE(n);
    EXPECT_EQ(control.GetRECT(), want.rect);
    // The area that takes the mouse is the whole picture, transparent corners included.
    EXPECT_EQ(control.GetTargetRECT(), want.rect);
    EXPECT_EQ(control.ParamIdx(), want.param);
    EXPECT_EQ(control.GetBlend().mMethod, IChannelBlend::kBlendAlpha);
    EXPECT_EQ(control.GetBlend().mWeight, 1.0f);
    const IBitmap& bitmap = BitmapOf(control);
    ASSERT_NE(bitmap.mData, nullptr);
    EXPECT_EQ(bitmap.mData, BitmapCache::ForThisModule().Find(want.resourceID));
    EXPECT_FALSE(bitmap.mFramesAreHorizontal);
    if (want.isKnob) {
      const auto* knob = dynamic_cast<const IKnobMultiControl*>(&control);
      ASSERT_NE(knob, nullptr);
      EXPECT_EQ(knob->GetDirection(), kVertical);
      EXPECT_EQ(knob->GetGearing(), 4.0);
      EXPECT_FALSE(knob->IsPromptDisabled());
      EXPECT_EQ(bitmap.W, 55);
      // 33 square frames of 55 pixels stacked vertically: 33 * 55 = 1815. For the switches it is 2
      // * 48 = 96.
      EXPECT_EQ(bitmap.H, 1815);
      EXPECT_EQ(bitmap.N, 33);
    } else {
      const auto* sw = dynamic_cast<const ISwitchControl*>(&control);
      ASSERT_NE(sw, nullptr);
      EXPECT_TRUE(sw->IsPromptDisabled());
      EXPECT_EQ(bitmap.W, 36);
      EXPECT_EQ(bitmap.H, 96);
      EXPECT_EQ(bitmap.N, 2);
    }
  }
}

TEST_F(OrvekEditorTest, NoTwoControlsOverlap)
{
  // Starting b at a + 1 visits each of the 120 pairs once and never compares a control with
  // itself. The table is enough here because the layout test ties it to the real controls. The
  // drawing test depends on this result: it expects one control at most over each background
  // pixel.
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) EXPECT_FALSE(kLayout[a].rect.Intersects(kLayout[b].rect)) << a << " " << b;
}

TEST_F(OrvekEditorTest, EveryControlStartsAtItsParametersDefault)
{
  RecordingOrvek plug;
  for (int n = 0; n < 16; ++n) {
    const IControl& control = plug.Control(n);
    const double normalized = plug.GetParam(control.ParamIdx())->GetNormalized();
    SCOPED_TRACE(n);
    // Exact equality is intended: the control takes the parameter's normalized value as it is,
    // both as its value and as the default that a Ctrl-press restores.
    EXPECT_EQ(control.GetValue(), normalized);
    EXPECT_EQ(control.GetDefaultValue(), normalized);
    EXPECT_EQ(FrameOf(control), kLayout[n].defaultFrame);
  }
  EXPECT_NEAR(plug.Control(kCtlOutput).GetValue(), 2.0 / 3.0, 1e-15);
  EXPECT_NEAR(plug.Control(kCtlLMFQ).GetValue(), 1.9 / 3.9, 1e-15);
  // Giving the controls their first values must not reach the host as edits.
  EXPECT_TRUE(plug.calls.empty());
}

TEST_F(OrvekEditorTest, KnobFrameBoundaryAtOneSixtyFourth)
{
  RecordingOrvek plug;
  IGraphics& gfx = plug.Gfx();
  const auto& knob = dynamic_cast<const IKnobMultiControl&>(plug.Control(kCtlHPFreq));
  // 33 frames leave 32 steps, so the first change comes half a step up, at 1/64. That number is
  // exact in binary: 32 / 64 + 0.5 is exactly 1, which gives frame 2, while anything just below
  // stays on frame 1.
  gfx.SetParameterFromPlug(kHPFreq, 1.0 / 64.0, true);
  EXPECT_EQ(knob.Frame(), 2);
  gfx.SetParameterFromPlug(kHPFreq, 1.0 / 64.0 - 1e-9, true);
  EXPECT_EQ(knob.Frame(), 1);
}

TEST_F(OrvekEditorTest, DrawnControlsShowTheirFrameOverTheBackground)
{
  RecordingOrvek plug;
  IGraphicsWin& gfx = plug.Gfx();
  // Away from the defaults, so that the frames differ from the first picture.
  gfx.SetParameterFromPlug(kOutput, 0.25, true);
  gfx.SetParameterFromPlug(kFace, 1.0, true);
  // Opening the window draws the complete picture into the draw bitmap, so the values have to be
  // set before this.
  ASSERT_TRUE(gfx.OpenWindow(nullptr));
  const LICE_IBitmap& surface = *gfx.GetDrawBitmap();
  const IBitmap background = dynamic_cast<const IBitmapControl&>(*gfx.GetControl(0)).GetBitmap();
  ASSERT_NE(background.mData, nullptr);
  for (int n = 0; n < 16; ++n) {
    const IControl& control = plug.Control(n);
    const IBitmap& strip = BitmapOf(control);
    const int frame = FrameOf(control);
    // First row of the frame within the strip. Frame 9 of a knob starts 8 * 55 = 440 rows down.
    const int top = IBitmapFrameOffset(strip, frame);
    const IRECT& r = control.GetRECT();
    int mismatches = 0;
    // The right and bottom edges are exclusive, so a knob covers 55 by 55 pixels.
    for (int y = r.T; y < r.B; ++y) {
      for (int x = r.L; x < r.R; ++x) {
        const LICE_pixel source = strip.mData->GetPixel(x - r.L, top + y - r.T);
        // The background starts at (0, 0), so surface coordinates serve for it directly, while the
        // strip needs them relative to the control. With a weight of 1 the source's own alpha
        // alone decides the mix.
        const LICE_pixel expected = LICE_BlendOver(background.mData->GetPixel(x, y), source, LICE_GETA(source));
        // Counted instead of checked one by one, so that a wrong frame gives one message and not
        // up to 3025.
        if (surface.GetPixel(x, y) != expected) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0) << "control " << n << " frame " << frame;
  }
  // 0.25 * 32 + 0.5 = 8.5, so frame 9. This confirms that the comparison ran on frames other than
  // the defaults.
  EXPECT_EQ(FrameOf(plug.Control(kCtlOutput)), 9);
  EXPECT_EQ(FrameOf(plug.Control(kCtlFace)), 2);
  // Outside every control the background shows as it is.
  EXPECT_EQ(surface.GetPixel(400, 5), background.mData->GetPixel(400, 5));
  EXPECT_EQ(surface.GetPixel(800, 190), background.mData->GetPixel(800, 190));
}

TEST_F(OrvekEditorTest, ObjectsShareDecodedImagesThatOutliveThem)
{
  BitmapCache& cache = BitmapCache::ForThisModule();
  // Declared outside the block so that the addresses can still be compared once both editors are
  // destroyed.
  const LICE_IBitmap* shown[2][17] = {};
  {
    auto first = std::make_unique<RecordingOrvek>();
    // Both editors are alive together, so equal addresses mean sharing and cannot come from memory
    // that was freed and used again.
    auto second = std::make_unique<RecordingOrvek>();
    for (int i = 0; i < 17; ++i) {
      shown[0][i] = BitmapOf(*first->GetGUI()->GetControl(i)).mData;
      shown[1][i] = BitmapOf(*second->GetGUI()->GetControl(i)).mData;
      EXPECT_NE(shown[0][i], nullptr);
      EXPECT_EQ(shown[0][i], shown[1][i]) << i;
    }
  }
  // Both objects are gone; each of the nine images is still there, decoded once.
  EXPECT_EQ(cache.Count(), 9u);
  for (int id = 101; id <= 109; ++id) {
    const LICE_IBitmap* image = cache.Find(id);
    ASSERT_NE(image, nullptr) << id;
    EXPECT_GT(image->Width(), 0);
  }
  EXPECT_EQ(cache.Find(106), shown[0][0]);
  // The graphics object counts the background as control 0, hence the 1 added to the knob's index.
  EXPECT_EQ(cache.Find(105), shown[0][1 + kCtlLPFreq]);
  RecordingOrvek third;
  EXPECT_EQ(BitmapOf(third.Control(kCtlBypass)).mData, cache.Find(107));
  // A later editor finds its images in the cache and adds no entry.
  EXPECT_EQ(cache.Count(), 9u);
}
