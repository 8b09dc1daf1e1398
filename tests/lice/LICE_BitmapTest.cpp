/*
 * Runs the same checks on the memory and the system bitmap, so both must agree on size, row
 * layout, clearing and failure. A separate test fixes the channel order inside a pixel.
 */
#include <gtest/gtest.h>

#include <new>

#include "platform/lice/LICE_MemBitmap.h"
#include "platform/lice/LICE_SysBitmap.h"

namespace {

template <class Bitmap>
class LICE_Bitmaps : public ::testing::Test {};

using BitmapTypes = ::testing::Types<LICE_MemBitmap, LICE_SysBitmap>;
TYPED_TEST_SUITE(LICE_Bitmaps, BitmapTypes);

TYPED_TEST(LICE_Bitmaps, StartsEmptyByDefault)
{
  TypeParam bitmap;
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Bits(), nullptr);
}

TYPED_TEST(LICE_Bitmaps, ResizeGivesTransparentBlackRowsOfWidthPixels)
{
  TypeParam bitmap(2, 2);
  // Leaves a non-zero pixel behind, so a resize that kept old contents would fail the zero check.
  bitmap.SetPixel(1, 1, LICE_RGBA(9, 9, 9, 9));
  bitmap.Resize(805, 198);
  EXPECT_EQ(bitmap.Width(), 805);
  EXPECT_EQ(bitmap.Height(), 198);
  EXPECT_EQ(bitmap.RowSpan(), 805);
  // Rows lie one after another from the top, RowSpan pixels apart.
  EXPECT_EQ(bitmap.Row(3), bitmap.Bits() + 3 * 805);
  for (int y = 0; y < 198; ++y)
    for (int x = 0; x < 805; ++x) ASSERT_EQ(bitmap.GetPixel(x, y), 0u) << x << "," << y;
}

TYPED_TEST(LICE_Bitmaps, NonPositiveSizeLeavesEmptyBitmap)
{
  const int sizes[][2] = {{0, 5}, {5, 0}, {-3, 4}, {4, -1}};
  for (const auto& s : sizes) {
    TypeParam bitmap(3, 3);
    // One bad side is enough: both sides become 0 and the old 3 x 3 pixels are dropped.
    bitmap.Resize(s[0], s[1]);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.Bits(), nullptr);
  }
}

TYPED_TEST(LICE_Bitmaps, OversizedBitmapThrowsAndKeepsOldPixels)
{
  const int side = LICE_PixelStore::kMaxSide;
  // In the last case each side is within its limit, but the two together are too large.
  const int sizes[][2] = {{side + 1, 1}, {1, side + 1}, {side, side}};
  for (const auto& s : sizes) {
    TypeParam bitmap(2, 1);
    bitmap.SetPixel(1, 0, 77u);
    EXPECT_THROW(bitmap.Resize(s[0], s[1]), std::bad_alloc);
    // The resize must fail before it gives up the old pixels.
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.GetPixel(1, 0), 77u);
  }
}

TEST(LICE_Pixel, PacksAsAlphaRedGreenBlueFromTheTop)
{
  // Alpha goes to the top byte although it is the last argument: 0x44, then 0x11, 0x22, 0x33.
  EXPECT_EQ(LICE_RGBA(0x11, 0x22, 0x33, 0x44), 0x44112233u);
  EXPECT_EQ(LICE_GETA(0x44112233u), 0x44u);
  EXPECT_EQ(LICE_GETR(0x44112233u), 0x11u);
  EXPECT_EQ(LICE_GETG(0x44112233u), 0x22u);
  EXPECT_EQ(LICE_GETB(0x44112233u), 0x33u);
}

}  // namespace
