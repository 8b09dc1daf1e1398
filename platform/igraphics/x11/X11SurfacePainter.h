#pragma once
// Puts areas of a 32-bit drawing surface (0xAARRGGBB words) onto a window of a TrueColor
// visual. A 24- or 32-bit visual with 8-bit red, green and blue at the usual places takes
// the surface's rows as they are; any other TrueColor layout (a 16-bit screen, say) gets
// each pixel converted.

#include <X11/Xlib.h>

#include "platform/lice/LICE_IBitmap.h"
#include "platform/lice/LICE_Pixel.h"

class X11SurfacePainter {
public:
  X11SurfacePainter() = default;
  X11SurfacePainter(Display* display, Visual* visual, int depth);

  // False for visuals that are not TrueColor: nothing can be shown on them.
  bool IsUsable() const { return mUsable; }
  // True when the surface goes to the server without conversion.
  bool IsDirect() const { return mDirect; }

  // Copies area (surface pixels, clipped to the surface) to the same place in drawable.
  void Put(Drawable drawable, GC gc, const LICE_IBitmap& surface, const LICE_Rect& area) const;
  // The visual's pixel value for a colour, opaque (a 32-bit visual's spare bits hold alpha).
  unsigned long PixelValue(LICE_pixel color) const;

private:
  struct Channel {
    unsigned long mask = 0;
    int shift = 0;  // of the mask's lowest bit
    int bits = 0;   // width of the mask
  };
  static Channel ChannelOf(unsigned long mask);
  static unsigned long Place(unsigned value8, const Channel& channel);
  void PutDirect(Drawable drawable, GC gc, const LICE_IBitmap& surface, const LICE_Rect& area) const;
  void PutConverted(Drawable drawable, GC gc, const LICE_IBitmap& surface, const LICE_Rect& area) const;

  Display* mDisplay = nullptr;
  Visual* mVisual = nullptr;
  int mDepth = 0;
  bool mUsable = false;
  bool mDirect = false;
  Channel mRed;
  Channel mGreen;
  Channel mBlue;
  unsigned long mOpaque = 0;
};
