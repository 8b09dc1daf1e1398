/*
 * Checks copying, alpha blending and filling of LICE bitmaps against results worked out
 * independently. Copy tests use a source whose pixels encode their position, so each destination
 * pixel shows where it was read from. Blend tests compare with a floating-point formula and allow
 * one step of rounding per channel. Further tests cover NaN weights, overlapping copies within one
 * bitmap, and null or empty bitmaps.
 */
#include "platform/lice/LICE_Blit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/lice/LICE_MemBitmap.h"

namespace {

// A pixel that tells where it came from.
LICE_pixel Marker(int x, int y) { return LICE_RGBA(10 + x, 20 + y, 30, 255); }

// Bitmaps do not copy or move, so the helpers hand them out on the heap.
std::unique_ptr<LICE_MemBitmap> MarkedBitmap(int w, int h)
{
  auto b = std::make_unique<LICE_MemBitmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->SetPixel(x, y, Marker(x, y));
  return b;
}

std::unique_ptr<LICE_MemBitmap> Filled(int w, int h, LICE_pixel p)
{
  auto b = std::make_unique<LICE_MemBitmap>(w, h);
  // The blend tests prepare their bitmaps with LICE_FillRect, so a fault in filling can make them
  // fail too.
  LICE_FillRect(b.get(), b->Bounds(), p);
  return b;
}

// Reference straight-alpha "over" in floating point.
LICE_pixel ReferenceOver(LICE_pixel dst, LICE_pixel src, double coverage)
{
  const double da = LICE_GETA(dst) / 255.0;
  // Colours are weighted by their alpha and divided by the resulting alpha to make them straight
  // again. For alpha 70 over 120, coverage is 0.275 and outA is 0.275 + 0.471 * 0.725 = 0.616, or
  // 157; red 220 over 40 gives 120.
  const double outA = coverage + da * (1.0 - coverage);
  auto ch = [&](unsigned s, unsigned d) {
    // A fully transparent result has no colour to recover, and the check avoids dividing by zero.
    return outA <= 0.0 ? 0u : static_cast<unsigned>(std::lround((s * coverage + d * da * (1.0 - coverage)) / outA));
  };
  return LICE_RGBA(ch(LICE_GETR(src), LICE_GETR(dst)), ch(LICE_GETG(src), LICE_GETG(dst)),
                   ch(LICE_GETB(src), LICE_GETB(dst)), static_cast<unsigned>(std::lround(outA * 255.0)));
}

void ExpectNear(LICE_pixel actual, LICE_pixel expected, const std::string& where)
{
  // The operands are unsigned, so the smaller must be subtracted from the larger or the difference
  // would wrap.
  auto diff = [](unsigned a, unsigned b) { return a > b ? a - b : b - a; };
  EXPECT_LE(diff(LICE_GETA(actual), LICE_GETA(expected)), 1u) << where;
  EXPECT_LE(diff(LICE_GETR(actual), LICE_GETR(expected)), 1u) << where;
  EXPECT_LE(diff(LICE_GETG(actual), LICE_GETG(expected)), 1u) << where;
  EXPECT_LE(diff(LICE_GETB(actual), LICE_GETB(expected)), 1u) << where;
}

// Where a copy lands: every destination pixel is either untouched (0) or the marker of
// the source pixel at (x - shift) inside the expected area.
struct CopyCase {
  const char* name;
  int srcW, srcH;
  LICE_Rect srcRect;
  int dstX, dstY;
  // When false, a null clip is passed and the clip field is ignored.
  bool hasClip;
  LICE_Rect clip;
  // Right and bottom are exclusive; four zeros mean that nothing is drawn.
  LICE_Rect expectedArea;  // in destination pixels
};

class LICE_CopyClipping : public ::testing::TestWithParam<CopyCase> {};

TEST_P(LICE_CopyClipping, CopiesExactlyTheVisiblePart)
{
  const CopyCase& c = GetParam();
  const auto src = MarkedBitmap(c.srcW, c.srcH);
  LICE_MemBitmap dst(10, 8);
  LICE_Copy(&dst, src.get(), c.dstX, c.dstY, c.srcRect, c.hasClip ? &c.clip : nullptr);
  // The source rectangle's corner lands on (dstX, dstY). With dstX 0 and a rectangle starting at 1
  // the shift is -1, so destination column 0 shows source column 1.
  const int shiftX = c.dstX - c.srcRect.left;
  const int shiftY = c.dstY - c.srcRect.top;
  for (int y = 0; y < dst.Height(); ++y)
    for (int x = 0; x < dst.Width(); ++x) {
      const bool inside = x >= c.expectedArea.left && x < c.expectedArea.right && y >= c.expectedArea.top &&
                          y < c.expectedArea.bottom;
      // The new destination is all zero and a marker has alpha 255, so an untouched pixel cannot
      // pass for a copied one.
      ASSERT_EQ(dst.GetPixel(x, y), inside ? Marker(x - shiftX, y - shiftY) : 0u) << x << "," << y;
    }
}

// In "SourceRectBeyondSource" the rectangle starts at -1 and is placed at 2, so source pixel 0
// lands at 3. In "ClipRect" the image ends at row 7, before the clip's 9. The "FarAway" cases sit
// at the ends of the int range, where adding the width or subtracting positions in plain int could
// overflow.
const CopyCase kCopyCases[] = {
    {"Whole", 4, 3, {0, 0, 4, 3}, 2, 1, false, {}, {2, 1, 6, 4}},
    {"PartOfSource", 6, 6, {1, 2, 4, 5}, 0, 0, false, {}, {0, 0, 3, 3}},
    {"OffLeftAndTop", 4, 4, {0, 0, 4, 4}, -2, -3, false, {}, {0, 0, 2, 1}},
    {"OffRightAndBottom", 4, 4, {0, 0, 4, 4}, 8, 6, false, {}, {8, 6, 10, 8}},
    {"SourceRectBeyondSource", 3, 3, {-1, -1, 5, 5}, 2, 2, false, {}, {3, 3, 6, 6}},
    {"ClipRect", 6, 6, {0, 0, 6, 6}, 1, 1, true, {2, 3, 4, 9}, {2, 3, 4, 7}},
    {"ClipOutsideDest", 4, 4, {0, 0, 4, 4}, 0, 0, true, {20, 20, 30, 30}, {0, 0, 0, 0}},
    {"EmptyClip", 4, 4, {0, 0, 4, 4}, 0, 0, true, {3, 3, 3, 5}, {0, 0, 0, 0}},
    {"InvertedSourceRect", 4, 4, {3, 3, 1, 1}, 0, 0, false, {}, {0, 0, 0, 0}},
    {"FarAway", 4, 4, {0, 0, 4, 4}, std::numeric_limits<int>::max() - 1, 0, false, {}, {0, 0, 0, 0}},
    {"FarAwayNegative", 4, 4, {0, 0, 4, 4}, std::numeric_limits<int>::min(), 0, false, {}, {0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LICE_CopyClipping, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LICE_Blit, AlphaBlitUsesTheSameClipping)
{
  const auto src = MarkedBitmap(6, 6);
  LICE_MemBitmap dst(10, 8);
  const LICE_Rect clip{2, 3, 4, 9};
  LICE_AlphaBlit(&dst, src.get(), 1, 1, src->Bounds(), 1.0f, &clip);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      // The same numbers as the "ClipRect" copy. The opaque source at full weight replaces the
      // destination, so exact markers can be expected.
      const bool inside = x >= 2 && x < 4 && y >= 3 && y < 7;
      ASSERT_EQ(dst.GetPixel(x, y), inside ? Marker(x - 1, y - 1) : 0u) << x << "," << y;
    }
}

struct BlendCase {
  const char* name;
  LICE_pixel dst, src;
  // Passed to the blit as it stands, so values outside 0 to 1 test the blit's own limiting.
  float weight;
};

class LICE_AlphaBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(LICE_AlphaBlend, MatchesStraightAlphaOver)
{
  const BlendCase& c = GetParam();
  auto dst = Filled(3, 2, c.dst);
  const auto src = Filled(3, 2, c.src);
  LICE_AlphaBlit(dst.get(), src.get(), 0, 0, src->Bounds(), c.weight);
  // The source alpha and the limited weight multiply into one coverage: alpha 200 at weight 0.5
  // gives 0.392.
  const double coverage = LICE_GETA(c.src) / 255.0 * std::clamp(static_cast<double>(c.weight), 0.0, 1.0);
  ExpectNear(dst->GetPixel(2, 1), ReferenceOver(c.dst, c.src, coverage), c.name);
}

// White at weight 0.25 over black gives about 64. Over a fully transparent destination the source
// colour comes through unmixed, with alpha 100. Weight 7 must give the same as weight 1, and
// weight -1 the same as 0.
const BlendCase kBlendCases[] = {
    {"OpaqueSourceReplaces", LICE_RGBA(10, 20, 30, 255), LICE_RGBA(200, 100, 50, 255), 1.0f},
    {"TransparentSourceKeeps", LICE_RGBA(10, 20, 30, 255), LICE_RGBA(200, 100, 50, 0), 1.0f},
    {"HalfAlphaMixes", LICE_RGBA(10, 20, 30, 255), LICE_RGBA(200, 100, 50, 128), 1.0f},
    {"WeightScalesAlpha", LICE_RGBA(0, 0, 0, 255), LICE_RGBA(255, 255, 255, 255), 0.25f},
    {"WeightTimesAlpha", LICE_RGBA(90, 60, 30, 255), LICE_RGBA(250, 10, 120, 200), 0.5f},
    {"OverTransparentTakesSource", LICE_RGBA(0, 0, 0, 0), LICE_RGBA(200, 100, 50, 100), 1.0f},
    {"OverTranslucent", LICE_RGBA(40, 200, 90, 120), LICE_RGBA(220, 30, 10, 70), 1.0f},
    {"WeightAboveOneIsOne", LICE_RGBA(10, 20, 30, 255), LICE_RGBA(200, 100, 50, 128), 7.0f},
    {"NegativeWeightDrawsNothing", LICE_RGBA(10, 20, 30, 255), LICE_RGBA(200, 100, 50, 255), -1.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, LICE_AlphaBlend, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LICE_Blit, NaNWeightDrawsNothing)
{
  auto dst = Filled(2, 2, LICE_RGBA(1, 2, 3, 255));
  const auto src = Filled(2, 2, LICE_RGBA(200, 100, 50, 255));
  // A NaN fails every ordered comparison, so a plain range limit can let it through; both blend
  // modes must leave the destination alone.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  LICE_AlphaBlit(dst.get(), src.get(), 0, 0, src->Bounds(), nan);
  LICE_Blit(dst.get(), src.get(), 0, 0, src->Bounds(), nan, LICE_BlendMode::Copy);
  EXPECT_EQ(dst->GetPixel(1, 1), LICE_RGBA(1, 2, 3, 255));
}

TEST(LICE_Blit, CopyReplacesAlphaTooAndMixesBelowFullWeight)
{
  auto dst = Filled(1, 1, LICE_RGBA(0, 0, 0, 255));
  const auto src = Filled(1, 1, LICE_RGBA(200, 100, 50, 10));
  // The source's alpha of 10 replaces the opaque 255, where an alpha blit would have kept the
  // result opaque.
  LICE_Copy(dst.get(), src.get(), 0, 0, src->Bounds());
  EXPECT_EQ(dst->GetPixel(0, 0), LICE_RGBA(200, 100, 50, 10));

  // At half weight the alpha is (255 + 10) / 2 = 132.5, expected as 133 with one step of
  // tolerance.
  auto mixed = Filled(1, 1, LICE_RGBA(0, 0, 0, 255));
  LICE_Blit(mixed.get(), src.get(), 0, 0, src->Bounds(), 0.5f, LICE_BlendMode::Copy);
  // Every channel, alpha included, halfway between the two.
  ExpectNear(mixed->GetPixel(0, 0), LICE_RGBA(100, 50, 25, 133), "half copy");
}

TEST(LICE_Blit, OverlappingSelfCopyReadsTheOriginalPixels)
{
  // Both directions are needed: a copy in one fixed row order overwrites rows it has yet to read
  // when the shift goes one way, but not the other.
  for (int shift : {-2, -1, 1, 2}) {
    auto b = MarkedBitmap(6, 6);
    const auto original = MarkedBitmap(6, 6);
    LICE_Copy(b.get(), b.get(), shift, shift, b->Bounds());
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const int sx = x - shift, sy = y - shift;
        const bool moved = sx >= 0 && sx < 6 && sy >= 0 && sy < 6;
        // Pixels that the moved image does not cover keep their old value; with shift 2 that is
        // the first two rows and columns.
        ASSERT_EQ(b->GetPixel(x, y), moved ? original->GetPixel(sx, sy) : original->GetPixel(x, y))
            << "shift " << shift << " at " << x << "," << y;
      }
  }
}

TEST(LICE_Blit, NullOrEmptyBitmapsAreIgnored)
{
  auto dst = Filled(2, 2, 5u);
  LICE_MemBitmap empty;
  const auto src = Filled(2, 2, 9u);
  LICE_Copy(nullptr, src.get(), 0, 0, src->Bounds());
  LICE_Copy(dst.get(), nullptr, 0, 0, src->Bounds());
  // The rectangle claims pixels that the empty source does not have, so the blit must check the
  // bitmap itself.
  LICE_Copy(dst.get(), &empty, 0, 0, {0, 0, 2, 2});
  LICE_Copy(&empty, src.get(), 0, 0, src->Bounds());
  LICE_FillRect(nullptr, {0, 0, 2, 2}, 1u);
  LICE_FillRect(&empty, {0, 0, 2, 2}, 1u);
  EXPECT_EQ(dst->GetPixel(1, 1), 5u);
  EXPECT_TRUE(empty.Empty());
}

TEST(LICE_FillRect, FillsOnlyTheClippedRectangle)
{
  LICE_MemBitmap b(6, 5);
  const LICE_Rect clip{0, 2, 6, 5};
  // The rectangle spans columns -3 to 3 and rows 1 to 9. Cut to the clip and the 6 x 5 bitmap,
  // columns 0 to 2 and rows 2 to 4 remain.
  LICE_FillRect(&b, {-3, 1, 3, 9}, 0xFF102030u, &clip);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(b.GetPixel(x, y), (x < 3 && y >= 2) ? 0xFF102030u : 0u) << x << "," << y;
}

}  // namespace
