#pragma once
// PNG decoding (read side only) into 32-bit bitmaps.

#include <cstddef>
#include <memory>

#include "platform/lice/LICE_MemBitmap.h"

// Largest side of an image that the decoder accepts; larger ones count as damaged.
constexpr int LICE_kMaxPNGSide = 16384;

// Decodes a whole PNG file held in memory into a bitmap of straight-alpha 0xAARRGGBB pixels
// (every PNG colour type and depth, gamma-corrected to sRGB, 8 bits per channel).
// Returns null for null or empty input, damaged or truncated data, or an image with a side
// of 0 or above LICE_kMaxPNGSide. Throws std::bad_alloc only when the bitmap itself cannot
// be allocated.
std::unique_ptr<LICE_MemBitmap> LICE_LoadPNGFromMemory(const void* data, std::size_t size);
