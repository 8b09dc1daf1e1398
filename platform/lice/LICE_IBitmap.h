#pragma once
// A 32-bit bitmap: rows of LICE_pixel from top to bottom, RowSpan() pixels apart.

#include "platform/lice/LICE_Pixel.h"

class LICE_IBitmap {
public:
  LICE_IBitmap() = default;
  LICE_IBitmap(const LICE_IBitmap&) = delete;
  LICE_IBitmap& operator=(const LICE_IBitmap&) = delete;
  virtual ~LICE_IBitmap() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Distance between the starts of two rows, in pixels (not bytes); at least Width().
  virtual int RowSpan() const = 0;
  // First pixel of the top row; null while the bitmap is empty.
  virtual LICE_pixel* Bits() = 0;
  virtual const LICE_pixel* Bits() const = 0;
  // Changes the size; the pixels become transparent black (0). A negative or zero
  // dimension leaves an empty 0 x 0 bitmap. Throws std::bad_alloc when the pixels
  // cannot be had, leaving the bitmap as it was.
  virtual void Resize(int width, int height) = 0;

  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  LICE_Rect Bounds() const { return {0, 0, Width(), Height()}; }
  // No bounds check: callers index inside Bounds().
  LICE_pixel* Row(int y) { return Bits() + static_cast<long>(y) * RowSpan(); }
  const LICE_pixel* Row(int y) const { return Bits() + static_cast<long>(y) * RowSpan(); }
  LICE_pixel GetPixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, LICE_pixel p) { Row(y)[x] = p; }
};
