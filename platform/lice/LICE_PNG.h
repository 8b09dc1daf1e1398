#pragma once
// PNG decoding (read side only) into 32-bit bitmaps.

#include <cstddef>
#include <memory>

#include "platform/lice/LICE_MemBitmap.h"

// Largest image that the decoder accepts (a side, and the pixel count: 64 MiB of pixels);
// larger ones count as damaged, so a bad header cannot make it claim huge memory.
constexpr int LICE_kMaxPNGSide = 8192;
constexpr long LICE_kMaxPNGPixels = 1L << 24;

// Decodes a whole PNG file held in memory into a bitmap of straight-alpha 0xAARRGGBB pixels
// (every PNG colour type and depth, gamma-corrected to sRGB, 8 bits per channel).
// Returns null for null or empty input, damaged or truncated data, or an image with a side
// of 0 or beyond the limits above. Throws std::bad_alloc only when the bitmap itself cannot
// be allocated.
std::unique_ptr<LICE_MemBitmap> LICE_LoadPNGFromMemory(const void* data, std::size_t size);
