#pragma once
// Copying between bitmaps and filling. Every call clips to the destination bitmap, to the
// source bitmap and, when one is given, to a clip rectangle (in destination pixels), and
// does nothing for a null bitmap or an empty area.

#include "platform/lice/LICE_IBitmap.h"

enum class LICE_BlendMode {
  // Replaces destination pixels, alpha included. At a weight below 1 every channel is
  // mixed instead: weight x source + (1 - weight) x destination.
  Copy,
  // Lays each source pixel over the destination by its own alpha times the weight
  // (straight-alpha "over"; the destination's alpha becomes the union of both coverages).
  Alpha,
};

// Draws the part srcRect of src so that its top-left corner lands at (dstX, dstY) of dest.
// The weight is limited to [0, 1]; a NaN weight draws nothing. src may be dest, also with
// overlapping areas: then the area is first copied aside (std::bad_alloc if that fails).
void LICE_Blit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstX, int dstY, const LICE_Rect& srcRect,
               float weight, LICE_BlendMode mode, const LICE_Rect* clip = nullptr);

inline void LICE_Copy(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstX, int dstY, const LICE_Rect& srcRect,
                      const LICE_Rect* clip = nullptr)
{
  LICE_Blit(dest, src, dstX, dstY, srcRect, 1.0f, LICE_BlendMode::Copy, clip);
}

inline void LICE_AlphaBlit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstX, int dstY, const LICE_Rect& srcRect,
                           float weight, const LICE_Rect* clip = nullptr)
{
  LICE_Blit(dest, src, dstX, dstY, srcRect, weight, LICE_BlendMode::Alpha, clip);
}

// Sets every pixel of rect (clipped) to color, alpha included.
void LICE_FillRect(LICE_IBitmap* dest, const LICE_Rect& rect, LICE_pixel color, const LICE_Rect* clip = nullptr);

// The pixel that LICE_BlendMode::Alpha leaves when src is laid over dst at coverage alpha
// (0 to 255, the source alpha already multiplied by the weight).
LICE_pixel LICE_BlendOver(LICE_pixel dst, LICE_pixel src, unsigned alpha);
