#pragma once
// Pixel and rectangle types shared by every bitmap and drawing call.
//
// A pixel is one native 32-bit word 0xAARRGGBB with STRAIGHT (not premultiplied) alpha:
// the colour channels hold the full colour whatever the alpha. In memory on a
// little-endian machine that is the byte order B, G, R, A, which is what an X11
// ZPixmap of a 24- or 32-bit TrueColor visual expects, so a surface can go to a
// window without conversion.

#include <cstdint>

using LICE_pixel = std::uint32_t;

constexpr LICE_pixel LICE_RGBA(unsigned r, unsigned g, unsigned b, unsigned a)
{
  return (LICE_pixel(a & 0xFFu) << 24) | (LICE_pixel(r & 0xFFu) << 16) | (LICE_pixel(g & 0xFFu) << 8) |
         LICE_pixel(b & 0xFFu);
}

constexpr unsigned LICE_GETA(LICE_pixel p) { return (p >> 24) & 0xFFu; }
constexpr unsigned LICE_GETR(LICE_pixel p) { return (p >> 16) & 0xFFu; }
constexpr unsigned LICE_GETG(LICE_pixel p) { return (p >> 8) & 0xFFu; }
constexpr unsigned LICE_GETB(LICE_pixel p) { return p & 0xFFu; }

// Rectangle in pixels; right and bottom are exclusive. Empty when right <= left or bottom <= top.
struct LICE_Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  friend constexpr bool operator==(const LICE_Rect&, const LICE_Rect&) = default;
};
