/*
 * Turns surface pixels into what a window's visual expects and sends them with XPutImage. The
 * constructor works out the channel layout once and picks the path; Put clips the area, then
 * either wraps the surface's own memory in an XImage or builds a converted copy through
 * PixelValue. On an unusable painter Put does nothing.
 */
#include "platform/igraphics/x11/X11SurfacePainter.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {

// The bits per pixel that the server stores images of this depth with; 0 if unknown.
int BitsPerPixelForDepth(Display* display, int depth)
{
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  if (!formats) return 0;
  int bits = 0;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
  XFree(formats);
  return bits;
}

constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

}  // namespace

X11SurfacePainter::X11SurfacePainter(Display* display, Visual* visual, int depth)
  : mDisplay(display), mVisual(visual), mDepth(depth)
{
  if (!display || !visual || visual->c_class != TrueColor) return;
  mRed = ChannelOf(visual->red_mask);
  mGreen = ChannelOf(visual->green_mask);
  mBlue = ChannelOf(visual->blue_mask);
  if (mRed.bits == 0 || mGreen.bits == 0 || mBlue.bits == 0) return;
  mUsable = true;
  // With 8-bit channels in the low 24 bits this leaves 0xFF000000, so each pixel value carries
  // full alpha.
  if (depth == 32) mOpaque = 0xFFFFFFFFUL & ~(visual->red_mask | visual->green_mask | visual->blue_mask);
  // Depth 24 alone does not prove that rows fit as they are: a server may store such pixels in 24
  // bits, hence the check for 32.
  mDirect = (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
            visual->blue_mask == 0xFF && BitsPerPixelForDepth(display, depth) == 32;
}

X11SurfacePainter::Channel X11SurfacePainter::ChannelOf(unsigned long mask)
{
  Channel channel;
  channel.mask = mask;
  if (mask == 0) return channel;
  // A red mask of 0xF800 gives shift 11 and 5 bits.
  channel.shift = std::countr_zero(mask);
  channel.bits = std::popcount(mask);
  return channel;
}

// Scales an 8-bit value to the channel's width and moves it into place. For 5 bits at shift 11,
// 0xFF becomes 31 and then 0xF800; for 10 bits, 0x80 is doubled to 0x8080 and shifted right by 6,
// giving 0x202.
unsigned long X11SurfacePainter::Place(unsigned value8, const Channel& channel)
{
  // Wider channels repeat the 8 bits; narrower ones keep the top bits.
  unsigned long value = value8;
  if (channel.bits < 8) {
    value >>= 8 - channel.bits;
  } else {
    for (int have = 8; have < channel.bits; have += 8) value = (value << 8) | value8;
    value >>= (((channel.bits + 7) / 8) * 8) - channel.bits;
  }
  return (value << channel.shift) & channel.mask;
}

unsigned long X11SurfacePainter::PixelValue(LICE_pixel color) const
{
  return Place(LICE_GETR(color), mRed) | Place(LICE_GETG(color), mGreen) | Place(LICE_GETB(color), mBlue) | mOpaque;
}

void X11SurfacePainter::Put(Drawable drawable, GC gc, const LICE_IBitmap& surface, const LICE_Rect& area) const
{
  if (!mUsable || surface.Empty()) return;
  LICE_Rect clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, surface.Width()),
                    std::min(area.bottom, surface.Height())};
  if (clipped.Empty()) return;
  if (mDirect)
    PutDirect(drawable, gc, surface, clipped);
  else
    PutConverted(drawable, gc, surface, clipped);
}

void X11SurfacePainter::PutDirect(Drawable drawable, GC gc, const LICE_IBitmap& surface, const LICE_Rect& area) const
{
  // An image over the surface's own rows; Xlib only reads them.
  char* bits = const_cast<char*>(reinterpret_cast<const char*>(surface.Bits()));
  XImage* image = XCreateImage(mDisplay, mVisual, static_cast<unsigned>(mDepth), ZPixmap, 0, bits,
                               static_cast<unsigned>(surface.Width()), static_cast<unsigned>(surface.Height()), 32,
                               surface.RowSpan() * 4);
  if (!image) return;
  // XCreateImage presets the server's byte order, but these words are in this machine's; naming
  // the real order lets Xlib swap bytes where the two differ.
  image->byte_order = kNativeByteOrder;
  // The image spans the whole surface, so source and destination offsets are the same.
  XPutImage(mDisplay, drawable, gc, image, area.left, area.top, area.left, area.top,
            static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
  image->data = nullptr;  // the surface keeps its pixels
  XDestroyImage(image);
}

void X11SurfacePainter::PutConverted(Drawable drawable, GC gc, const LICE_IBitmap& surface,
                                     const LICE_Rect& area) const
{
  const auto width = static_cast<unsigned>(area.Width());
  const auto height = static_cast<unsigned>(area.Height());
  // A line length of 0 lets Xlib compute it from the width and the server's pixel size; the
  // allocation below relies on the result.
  XImage* image = XCreateImage(mDisplay, mVisual, static_cast<unsigned>(mDepth), ZPixmap, 0, nullptr, width, height,
                               32, 0);
  if (!image) return;
  // XDestroyImage frees the data with free().
  image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
  if (!image->data) {
    XDestroyImage(image);
    return;
  }
  for (int y = 0; y < area.Height(); ++y) {
    const LICE_pixel* row = surface.Row(area.top + y) + area.left;
    for (int x = 0; x < area.Width(); ++x) XPutPixel(image, x, y, PixelValue(row[x]));
  }
  // This image holds just the clipped area, so it is read from its own origin.
  XPutImage(mDisplay, drawable, gc, image, 0, 0, area.left, area.top, width, height);
  XDestroyImage(image);
}
