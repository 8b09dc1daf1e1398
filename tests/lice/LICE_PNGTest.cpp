/*
 * Checks LICE_LoadPNGFromMemory against PNG files built in memory, so no image files are needed.
 * Valid files are encoded from known pixels, decoded and compared pixel by pixel. Damaged files
 * start as one valid 8 x 8 image; a Damage entry then spoils the bytes in place, and the loader
 * must answer with a null pointer. Edits meant to get past the chunk checksum have to repair the
 * CRC as their last step.
 */
#include "platform/lice/LICE_PNG.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lice/PngTestImages.h"

namespace {

std::vector<RGBA8> Pattern(int width, int height)
{
  std::vector<RGBA8> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back({static_cast<std::uint8_t>(40 * x + 3), static_cast<std::uint8_t>(50 * y + 7),
                        static_cast<std::uint8_t>(11 * (x + y)), static_cast<std::uint8_t>(255 - 60 * x)});
  return pixels;
}

TEST(LICE_PNG, DecodesStraightAlphaPixelsInPlace)
{
  const int w = 4, h = 3;
  const std::vector<RGBA8> pixels = Pattern(w, h);
  const Bytes png = EncodeRGBA(w, h, pixels);
  auto bitmap = LICE_LoadPNGFromMemory(png.data(), png.size());
  ASSERT_NE(bitmap, nullptr);
  // The size must be asserted before the loop, which indexes the bitmap with the source
  // dimensions.
  ASSERT_EQ(bitmap->Width(), w);
  ASSERT_EQ(bitmap->Height(), h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RGBA8 p = pixels[y * w + x];
      // Colour is kept whatever the alpha: no premultiplication.
      EXPECT_EQ(bitmap->GetPixel(x, y), LICE_RGBA(p.r, p.g, p.b, p.a)) << x << "," << y;
    }
}

TEST(LICE_PNG, GreyImageBecomesOpaqueGrey)
{
  const Bytes png = EncodeGray(2, 1, {0, 200});
  auto bitmap = LICE_LoadPNGFromMemory(png.data(), png.size());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetPixel(0, 0), LICE_RGBA(0, 0, 0, 255));
  EXPECT_EQ(bitmap->GetPixel(1, 0), LICE_RGBA(200, 200, 200, 255));
}

TEST(LICE_PNG, NativeWordOrderIsBlueGreenRedAlphaInMemory)
{
  const Bytes png = EncodeRGBA(1, 1, {{10, 20, 30, 40}});
  auto bitmap = LICE_LoadPNGFromMemory(png.data(), png.size());
  ASSERT_NE(bitmap, nullptr);
  // The channels are compared with plain numbers instead of LICE_RGBA, so a mistake shared by the
  // decoder and that packing would still show. Four different values expose any swap.
  const LICE_pixel p = bitmap->GetPixel(0, 0);
  EXPECT_EQ(LICE_GETR(p), 10u);
  EXPECT_EQ(LICE_GETG(p), 20u);
  EXPECT_EQ(LICE_GETB(p), 30u);
  EXPECT_EQ(LICE_GETA(p), 40u);
}

struct Damage {
  const char* name;
  void (*apply)(Bytes& png);
};

class LICE_PNGDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(LICE_PNGDamaged, YieldsNoImage)
{
  Bytes png = EncodeRGBA(8, 8, Pattern(8, 8));
  GetParam().apply(png);
  EXPECT_EQ(LICE_LoadPNGFromMemory(png.data(), png.size()), nullptr);
}

// Rewrites the dimensions in the header, where width and height are the first eight data bytes
// after the length and type fields. The CRC is renewed afterwards, so the loader has to judge the
// size itself and not a bad checksum.
void SetSize(Bytes& png, std::uint32_t width, std::uint32_t height)
{
  const long ihdr = FindChunk(png, "IHDR");
  PutBigEndian32(png, ihdr + 8, width);
  PutBigEndian32(png, ihdr + 12, height);
  FixChunkCrc(png, ihdr);
}

// CutInHeader keeps 20 bytes: signature, chunk length, type and the width. HeaderCrcWrong flips a
// width bit, making 8 into 4194312, and leaves the CRC stale. HugeClaimedSize asks for 2^40
// pixels, while TooManyPixels keeps both sides exactly at the limit.
const Damage kDamages[] = {
    {"BadSignature", [](Bytes& p) { p[1] = 'X'; }},
    {"OnlySignature", [](Bytes& p) { p.resize(8); }},
    {"CutInHeader", [](Bytes& p) { p.resize(20); }},
    {"CutInImageData", [](Bytes& p) { p.resize(static_cast<std::size_t>(FindChunk(p, "IDAT")) + 14); }},
    {"HeaderCrcWrong", [](Bytes& p) { p[static_cast<std::size_t>(FindChunk(p, "IHDR")) + 9] ^= 0x40; }},
    {"ImageDataGarbled",
     [](Bytes& p) {
       const long idat = FindChunk(p, "IDAT");
       // Overwrites the first twelve data bytes, including the zlib header; with the CRC renewed
       // below, the fault only shows when the data is inflated.
       for (long i = idat + 8; i < idat + 20; ++i) p[static_cast<std::size_t>(i)] = 0xA5;
       FixChunkCrc(p, idat);
     }},
    {"ZeroWidth", [](Bytes& p) { SetSize(p, 0, 8); }},
    {"HugeClaimedSize", [](Bytes& p) { SetSize(p, 1u << 20, 1u << 20); }},
    {"SideJustOverLimit", [](Bytes& p) { SetSize(p, LICE_kMaxPNGSide + 1, 1); }},
    {"TooManyPixels", [](Bytes& p) { SetSize(p, LICE_kMaxPNGSide, LICE_kMaxPNGSide); }},
    {"ClaimsMoreRowsThanItHas", [](Bytes& p) { SetSize(p, 8, 64); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, LICE_PNGDamaged, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LICE_PNG, NullOrEmptyInputYieldsNoImage)
{
  const Bytes png = EncodeRGBA(1, 1, {{1, 2, 3, 4}});
  EXPECT_EQ(LICE_LoadPNGFromMemory(nullptr, png.size()), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromMemory(png.data(), 0), nullptr);
}

TEST(LICE_PNG, EveryTruncationFailsCleanly)
{
  // Every prefix of a valid file: none may crash or read past the end (sanitizers watch).
  const Bytes png = EncodeRGBA(5, 4, Pattern(5, 4));
  // The closing IEND chunk takes 12 bytes, so the longest prefix tried lacks just the last byte of
  // the chunk before it.
  for (std::size_t n = 0; n < png.size() - 12; ++n) {
    const Bytes cut(png.begin(), png.begin() + static_cast<long>(n));
    EXPECT_EQ(LICE_LoadPNGFromMemory(cut.data(), cut.size()), nullptr) << n << " bytes";
  }
}

}  // namespace
