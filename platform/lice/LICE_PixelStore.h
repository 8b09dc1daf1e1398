#pragma once
// Heap storage behind the memory-backed bitmaps: width x height pixels, row span = width.

#include <cstddef>
#include <memory>

#include "platform/lice/LICE_Pixel.h"

class LICE_PixelStore {
public:
  // Largest side and largest pixel count of a bitmap (256 MiB); keep every size
  // computation in range and turn absurd sizes into std::bad_alloc before any memory is used.
  static constexpr int kMaxSide = 1 << 15;
  static constexpr long kMaxPixels = 1L << 26;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  LICE_pixel* Bits() { return mPixels.get(); }
  const LICE_pixel* Bits() const { return mPixels.get(); }
  // See LICE_IBitmap::Resize; a size beyond the limits throws std::bad_alloc.
  void Resize(int width, int height);

private:
  std::unique_ptr<LICE_pixel[]> mPixels;
  int mWidth = 0;
  int mHeight = 0;
};
