/*
 * Wraps a LICE_MemBitmap one pixel high and forwards the bitmap interface to it, adding one to an
 * outside counter on destruction.
 */
#pragma once
// A bitmap that counts its own deletion, for lifetime tests.

#include <atomic>

#include "platform/lice/LICE_MemBitmap.h"

class CountingBitmap final : public LICE_IBitmap {
public:
  CountingBitmap(std::atomic<int>* deleted, int width) : mDeleted(deleted), mPixels(width, 1) {}
  ~CountingBitmap() override { ++*mDeleted; }
  int Width() const override { return mPixels.Width(); }
  int Height() const override { return mPixels.Height(); }
  int RowSpan() const override { return mPixels.RowSpan(); }
  LICE_pixel* Bits() override { return mPixels.Bits(); }
  const LICE_pixel* Bits() const override { return mPixels.Bits(); }
  void Resize(int w, int h) override { mPixels.Resize(w, h); }

private:
  // Not owned; it must outlive the bitmap, whose destructor writes to it. Being atomic, it allows
  // deletion from different threads.
  std::atomic<int>* mDeleted;
  LICE_MemBitmap mPixels;
};
