#pragma once
// Bitmap in heap memory; may be empty (0 x 0), as the editor's scratch surface starts.

#include "platform/lice/LICE_IBitmap.h"
#include "platform/lice/LICE_PixelStore.h"

class LICE_MemBitmap final : public LICE_IBitmap {
public:
  // Throws std::bad_alloc when the pixels cannot be had.
  explicit LICE_MemBitmap(int width = 0, int height = 0) { mStore.Resize(width, height); }

  int Width() const override { return mStore.Width(); }
  int Height() const override { return mStore.Height(); }
  int RowSpan() const override { return mStore.Width(); }
  LICE_pixel* Bits() override { return mStore.Bits(); }
  const LICE_pixel* Bits() const override { return mStore.Bits(); }
  void Resize(int width, int height) override { mStore.Resize(width, height); }

private:
  LICE_PixelStore mStore;
};
