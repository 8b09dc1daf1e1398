/*
 * Loads the embedded editor images through LoadImageResource and checks their size, their
 * transparency and the rule on path names. One table of expected images drives the first two
 * tests. The module handle and ID choose the resource, while the path only decides whether it is
 * accepted as a PNG.
 */
#include "platform/resources/LoadImageResource.h"

#include <gtest/gtest.h>

#include "platform/lice/LICE_Pixel.h"

namespace {

// Frames of a strip are stacked from top to bottom, so height must be a multiple of frames: 1815 /
// 33 gives 55 rows for a knob and 96 / 2 gives 48 for a switch.
struct EditorImage {
  int id;
  const char* path;
  int width, height, frames;
};

// The nine images and their strips as the editor uses them.
const EditorImage kImages[] = {
    {101, "resources/img/knob_black.png", 55, 1815, 33},
    {102, "resources/img/knob_blue.png", 55, 1815, 33},
    {103, "resources/img/knob_green.png", 55, 1815, 33},
    {104, "resources/img/knob_red.png", 55, 1815, 33},
    {105, "resources/img/knob_white.png", 55, 1815, 33},
    {106, "resources/img/eq_bg.png", 805, 198, 1},
    {107, "resources/img/bypass_switch.png", 36, 96, 2},
    {108, "resources/img/alt_switch.png", 36, 96, 2},
    {109, "resources/img/phase_switch.png", 36, 96, 2},
};

TEST(LoadImageResource, DecodesEveryEditorImageAtItsSize)
{
  for (const EditorImage& e : kImages) {
    auto image = LoadImageResource(CurrentModuleHandle(), e.id, e.path);
    ASSERT_NE(image, nullptr) << e.path;
    EXPECT_EQ(image->Width(), e.width) << e.path;
    EXPECT_EQ(image->Height(), e.height) << e.path;
  }
}

// Controls are laid over the background by their alpha: every frame of a strip must leave
// its corners to the background and cover its middle; the background covers everything.
TEST(LoadImageResource, ControlFramesHaveClearCornersAndTheBackgroundIsOpaque)
{
  for (const EditorImage& e : kImages) {
    auto image = LoadImageResource(CurrentModuleHandle(), e.id, e.path);
    ASSERT_NE(image, nullptr) << e.path;
    const int frameH = e.height / e.frames;
    // A single frame marks the background. ASSERT ends the test at the first translucent pixel
    // instead of reporting up to 159390 of them.
    if (e.frames == 1) {
      for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) ASSERT_EQ(LICE_GETA(image->GetPixel(x, y)), 255u) << x << "," << y;
      continue;
    }
    for (int f = 0; f < e.frames; ++f) {
      // For the last knob frame, f = 32, top is 1760; the corners lie in rows 1760 and 1814 and
      // the middle is at (27, 1787).
      const int top = f * frameH;
      for (const auto& [x, y] : {std::pair{0, top}, {e.width - 1, top}, {0, top + frameH - 1},
                                 {e.width - 1, top + frameH - 1}})
        EXPECT_EQ(LICE_GETA(image->GetPixel(x, y)), 0u) << e.path << " frame " << f + 1;
      EXPECT_EQ(LICE_GETA(image->GetPixel(e.width / 2, top + frameH / 2)), 255u) << e.path << " frame " << f + 1;
    }
  }
}

TEST(LoadImageResource, TakesOnlyPathsEndingInPngInAnyCase)
{
  struct Case {
    const char* path;
    bool png;
  } cases[] = {
      {"resources/img/eq_bg.png", true}, {"a.PNG", true}, {"a.Png", true}, {"x.y.pNG", true}, {".png", true},
      {"a.jpg", false}, {"a.png.bak", false}, {"png", false}, {"a.", false}, {"", false},
      {"a.pngx", false}, {"a.pn", false}, {"dir.png/file", false}, {nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasPNGExtension(c.path), c.png) << (c.path ? c.path : "(null)");
    // The ID is 106 for every path, so "a.PNG" loads an image although no such file is embedded.
    // Only the ending makes the difference.
    EXPECT_EQ(LoadImageResource(CurrentModuleHandle(), 106, c.path) != nullptr, c.png)
        << (c.path ? c.path : "(null)");
  }
}

TEST(LoadImageResource, MissingResourceOrModuleYieldsNoImage)
{
  // ID 110 is one past the last image. Both calls use an acceptable path, so the failure must come
  // from the lookup.
  EXPECT_EQ(LoadImageResource(CurrentModuleHandle(), 110, "a.png"), nullptr);
  EXPECT_EQ(LoadImageResource(nullptr, 106, "a.png"), nullptr);
}

}  // namespace
