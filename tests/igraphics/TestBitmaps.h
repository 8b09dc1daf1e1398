#pragma once
// Synthetic strips for editor tests: every frame filled with a colour of its own, so that a
// pixel tells which frame was drawn.

#include <memory>

#include "platform/lice/LICE_MemBitmap.h"

// Colour of frame f (1-based) of a test strip, at the given alpha.
constexpr LICE_pixel TestFrameColor(int frame, unsigned alpha = 255) { return LICE_RGBA(10u + 7u * frame, 200, 30, alpha); }

// A strip of frames of w x h stacked from top to bottom.
inline std::unique_ptr<LICE_MemBitmap> MakeTestStrip(int w, int h, int frames, unsigned alpha = 255)
{
  auto strip = std::make_unique<LICE_MemBitmap>(w, h * frames);
  for (int f = 1; f <= frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) strip->SetPixel(x, (f - 1) * h + y, TestFrameColor(f, alpha));
  return strip;
}

inline std::unique_ptr<LICE_MemBitmap> MakeSolid(int w, int h, LICE_pixel color)
{
  auto bitmap = std::make_unique<LICE_MemBitmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap->SetPixel(x, y, color);
  return bitmap;
}
