#pragma once
// The drawing surface that a window shows. On Linux it is plain memory whose rows a
// window layer hands to the X server as a 32-bit ZPixmap image (see LICE_Pixel.h):
// RowSpan() * 4 bytes per line, no padding, native byte order.

#include "platform/lice/LICE_IBitmap.h"
#include "platform/lice/LICE_PixelStore.h"

class LICE_SysBitmap final : public LICE_IBitmap {
public:
  // Throws std::bad_alloc when the pixels cannot be had.
  explicit LICE_SysBitmap(int width = 0, int height = 0) { mStore.Resize(width, height); }

  int Width() const override { return mStore.Width(); }
  int Height() const override { return mStore.Height(); }
  int RowSpan() const override { return mStore.Width(); }
  LICE_pixel* Bits() override { return mStore.Bits(); }
  const LICE_pixel* Bits() const override { return mStore.Bits(); }
  void Resize(int width, int height) override { mStore.Resize(width, height); }

private:
  LICE_PixelStore mStore;
};
