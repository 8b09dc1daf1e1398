/*
 * Copies, blends and fills rectangles of 32-bit pixels. LICE_Blit turns the weight into an integer
 * from 0 to 255, clips source and destination against each other, and hands each remaining row to
 * CopyRow or AlphaRow. LICE_BlendOver does the per-pixel work for the alpha mode and can also be
 * called alone. All clipping happens before the first pixel access, because the row functions
 * check no bounds.
 */
#include "platform/lice/LICE_Blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/lice/LICE_MemBitmap.h"

namespace {

// Integer rectangle in 64 bits, so that offsets near the int limits cannot overflow.
struct Area {
  std::int64_t left, top, right, bottom;
  // Intersecting areas that do not meet gives inverted edges: 0 to 10 with 20 to 30 becomes left
  // 20, right 10. Hence the test is <= and not ==.
  bool Empty() const { return right <= left || bottom <= top; }
};

Area Intersect(const Area& a, const Area& b)
{
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Area ToArea(const LICE_Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Destination area that a drawing call may touch.
Area DestLimits(const LICE_IBitmap& dest, const LICE_Rect* clip)
{
  Area limits{0, 0, dest.Width(), dest.Height()};
  // A clip can only shrink the bitmap's own area, so one that reaches outside the bitmap does no
  // harm.
  if (clip) limits = Intersect(limits, ToArea(*clip));
  return limits;
}

// Weighted mean of two channel values, rounded to nearest. w must not exceed 255, or 255u - w
// wraps around. For s = 200, d = 100, w = 128: (25600 + 12700 + 127) / 255 = 150.
unsigned Mix(unsigned s, unsigned d, unsigned w) { return (s * w + d * (255u - w) + 127u) / 255u; }

LICE_pixel MixPixel(LICE_pixel dst, LICE_pixel src, unsigned w)
{
  return LICE_RGBA(Mix(LICE_GETR(src), LICE_GETR(dst), w), Mix(LICE_GETG(src), LICE_GETG(dst), w),
                   Mix(LICE_GETB(src), LICE_GETB(dst), w), Mix(LICE_GETA(src), LICE_GETA(dst), w));
}

void CopyRow(LICE_pixel* d, const LICE_pixel* s, std::int64_t n, unsigned w)
{
  // At full weight Mix would return the source unchanged, so the row is copied as a block.
  if (w >= 255u) {
    std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(LICE_pixel));
    return;
  }
  for (std::int64_t i = 0; i < n; ++i) d[i] = MixPixel(d[i], s[i], w);
}

void AlphaRow(LICE_pixel* d, const LICE_pixel* s, std::int64_t n, unsigned w)
{
  for (std::int64_t i = 0; i < n; ++i) {
    // Coverage is the pixel's alpha scaled by the weight: alpha 128 at w = 128 gives (16384 + 127)
    // / 255 = 64.
    const unsigned a = (LICE_GETA(s[i]) * w + 127u) / 255u;
    if (a != 0) d[i] = LICE_BlendOver(d[i], s[i], a);
  }
}

}  // namespace

LICE_pixel LICE_BlendOver(LICE_pixel dst, LICE_pixel src, unsigned alpha)
{
  if (alpha == 0) return dst;
  // Full coverage hides the destination completely, and the result is opaque whatever alpha src
  // carries.
  if (alpha >= 255u) return src | 0xFF000000u;
  const unsigned dstAlpha = LICE_GETA(dst);
  // Over an opaque destination the general formula's total is the constant 255 x 255, so a plain
  // mix is enough and the alpha stays 255.
  if (dstAlpha == 255u) {
    return LICE_RGBA(Mix(LICE_GETR(src), LICE_GETR(dst), alpha), Mix(LICE_GETG(src), LICE_GETG(dst), alpha),
                     Mix(LICE_GETB(src), LICE_GETB(dst), alpha), 255u);
  }
  // General straight-alpha "over", in units of 1/255^2 so that everything stays integral.
  const unsigned srcPart = alpha * 255u;
  // The destination counts only as far as it is opaque itself and shows through the source. With
  // alpha = 128 and dstAlpha = 128 the parts are 32640 and 16256, total 48896, so the resulting
  // alpha is 192. Channels 200 over 100 become 167.
  const unsigned dstPart = dstAlpha * (255u - alpha);
  const unsigned total = srcPart + dstPart;  // > 0 since alpha > 0
  auto channel = [&](unsigned s, unsigned d) { return (s * srcPart + d * dstPart + total / 2u) / total; };
  return LICE_RGBA(channel(LICE_GETR(src), LICE_GETR(dst)), channel(LICE_GETG(src), LICE_GETG(dst)),
                   channel(LICE_GETB(src), LICE_GETB(dst)), (total + 127u) / 255u);
}

void LICE_Blit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstX, int dstY, const LICE_Rect& srcRect,
               float weight, LICE_BlendMode mode, const LICE_Rect* clip)
{
  if (!dest || !src || dest->Empty() || src->Empty()) return;
  if (!(weight > 0.0f)) return;  // also NaN
  // Rounded to nearest: 0.5 gives 128, while 0.001 gives 0 and draws nothing.
  const unsigned w = weight >= 1.0f ? 255u : static_cast<unsigned>(std::lround(weight * 255.0f));
  if (w == 0) return;

  // Source area inside the source bitmap, and where its corner lands.
  const Area wanted = ToArea(srcRect);
  const Area source = Intersect(wanted, Area{0, 0, src->Width(), src->Height()});
  if (source.Empty()) return;
  // Measured from the requested corner, not the clipped one, so cutting off part of the source
  // does not shift the rest. With srcRect.left = -10 and dstX = 5, offX is 15 and source column 0
  // lands at 15.
  const std::int64_t offX = std::int64_t(dstX) - wanted.left;  // destination x = source x + offX
  const std::int64_t offY = std::int64_t(dstY) - wanted.top;
  const Area target = Intersect(Area{source.left + offX, source.top + offY, source.right + offX, source.bottom + offY},
                                DestLimits(*dest, clip));
  if (target.Empty()) return;

  const std::int64_t width = target.right - target.left;
  const std::int64_t height = target.bottom - target.top;
  // Goes back from the clipped target to the source: if a clip starts at 20 in that example,
  // reading starts at source column 5.
  const std::int64_t sx = target.left - offX;
  const std::int64_t sy = target.top - offY;

  // Drawing a bitmap onto itself: work from a copy so no pixel is read after it was written.
  LICE_MemBitmap copy;
  const LICE_IBitmap* from = src;
  std::int64_t fromX = sx;
  std::int64_t fromY = sy;
  if (src == dest) {
    // The copy holds just the clipped area with its corner at 0, 0, which is why the read position
    // is reset afterwards.
    copy.Resize(static_cast<int>(width), static_cast<int>(height));
    for (std::int64_t y = 0; y < height; ++y)
      std::memcpy(copy.Row(static_cast<int>(y)), src->Row(static_cast<int>(sy + y)) + sx,
                  static_cast<std::size_t>(width) * sizeof(LICE_pixel));
    from = &copy;
    fromX = fromY = 0;
  }

  for (std::int64_t y = 0; y < height; ++y) {
    LICE_pixel* d = dest->Row(static_cast<int>(target.top + y)) + target.left;
    const LICE_pixel* s = from->Row(static_cast<int>(fromY + y)) + fromX;
    if (mode == LICE_BlendMode::Copy)
      CopyRow(d, s, width, w);
    else
      AlphaRow(d, s, width, w);
  }
}

void LICE_FillRect(LICE_IBitmap* dest, const LICE_Rect& rect, LICE_pixel color, const LICE_Rect* clip)
{
  if (!dest || dest->Empty()) return;
  // After clipping, the edges lie inside the bitmap, so the casts back to int lose nothing and the
  // row pointers stay in range.
  const Area target = Intersect(ToArea(rect), DestLimits(*dest, clip));
  if (target.Empty()) return;
  for (std::int64_t y = target.top; y < target.bottom; ++y) {
    LICE_pixel* row = dest->Row(static_cast<int>(y));
    std::fill(row + target.left, row + target.right, color);
  }
}
