/*
 * Swaps in a freshly built pixel array together with its size; old pixels are not carried over.
 */
#include "platform/lice/LICE_PixelStore.h"

#include <new>

void LICE_PixelStore::Resize(int width, int height)
{
  if (width <= 0 || height <= 0) {
    mPixels.reset();
    mWidth = mHeight = 0;
    return;
  }
  // This throw and a failed new both come before any member changes, so the old bitmap survives.
  if (width > kMaxSide || height > kMaxSide || long(width) * long(height) > kMaxPixels) throw std::bad_alloc();
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Value-initialised: a fresh bitmap is transparent black, never stale memory.
  std::unique_ptr<LICE_pixel[]> pixels(new LICE_pixel[count]());
  mPixels = std::move(pixels);
  mWidth = width;
  mHeight = height;
}
