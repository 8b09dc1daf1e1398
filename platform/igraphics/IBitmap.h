#pragma once
// Bitmap reference: what loading a bitmap resource yields, kept by value in every control
// that shows it, and the rule that picks one frame of a strip for a control value.

#include "platform/lice/LICE_IBitmap.h"

struct IBitmap {
  // Decoded image, owned by the bitmap cache; null when the image could not be had.
  LICE_IBitmap* mData = nullptr;
  int W = 0;
  int H = 0;
  // Frame count, at least 1.
  int N = 1;
  // Frames side by side instead of stacked from top to bottom.
  bool mFramesAreHorizontal = false;

  IBitmap() = default;
  IBitmap(LICE_IBitmap* data, int w, int h, int n = 1, bool framesAreHorizontal = false)
    : mData(data), W(w), H(h), N(n < 1 ? 1 : n), mFramesAreHorizontal(framesAreHorizontal)
  {
  }

  int FrameWidth() const { return mFramesAreHorizontal ? W / N : W; }
  int FrameHeight() const { return mFramesAreHorizontal ? H : H / N; }
};

// The 1-based frame that a value in [0, 1] shows on a strip of nFrames frames.
inline int IBitmapFrameForValue(double value, int nFrames)
{
  if (nFrames < 2) return 1;
  if (!(value >= 0.0)) value = 0.0;  // NaN too
  if (value > 1.0) value = 1.0;
  const int frame = 1 + static_cast<int>(0.5 + value * static_cast<double>(nFrames - 1));
  return frame < 1 ? 1 : (frame > nFrames ? nFrames : frame);
}

// Offset of a frame's first row (or, side by side, column) in the strip.
inline int IBitmapFrameOffset(const IBitmap& bitmap, int frame)
{
  if (bitmap.N < 2 || frame < 2) return 0;
  const double extent = bitmap.mFramesAreHorizontal ? bitmap.W : bitmap.H;
  return static_cast<int>(0.5 + extent * static_cast<double>(frame - 1) / static_cast<double>(bitmap.N));
}
