/*
 * Measures and draws the entry box's text, with an Xft and a core X implementation behind one
 * interface. Open tries Xft first when it is built in, then the core names in order. The wrapper
 * it returns owns the loaded font and releases it in its destructor, so the display has to stay
 * open for as long as the wrapper lives. Advance and Draw both work in pixels, so a caller can
 * place the next piece of text at x plus the advance of the one before.
 */
#include "platform/igraphics/x11/X11FieldFont.h"

#include <new>

#ifdef ORVEK_X11_HAVE_XFT
#include <X11/Xft/Xft.h>
#endif

namespace {

#ifdef ORVEK_X11_HAVE_XFT
class XftFieldFont final : public X11FieldFont {
public:
  XftFieldFont(Display* display, XftFont* font) : mDisplay(display), mFont(font) {}
  ~XftFieldFont() override { XftFontClose(mDisplay, mFont); }

  int Ascent() const override { return mFont->ascent; }
  int Descent() const override { return mFont->descent; }

  int Advance(std::string_view text) const override
  {
    if (text.empty()) return 0;
    XGlyphInfo extents{};
    // xOff is the pen movement and not the inked width, so trailing spaces count and the caret
    // moves past them.
    XftTextExtentsUtf8(mDisplay, mFont, reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()),
                       &extents);
    return extents.xOff;
  }

  void Draw(const X11TextTarget& target, int x, int y, std::string_view text, LICE_pixel color,
            unsigned long) const override
  {
    if (text.empty()) return;
    XftDraw* draw = XftDrawCreate(mDisplay, target.drawable, target.visual, target.colormap);
    if (!draw) return;
    XRenderColor value{};
    // Multiplying by 257 spreads 8 bits over 16: 255 becomes 65535 and 0x80 becomes 0x8080.
    value.red = static_cast<unsigned short>(LICE_GETR(color) * 257);
    value.green = static_cast<unsigned short>(LICE_GETG(color) * 257);
    value.blue = static_cast<unsigned short>(LICE_GETB(color) * 257);
    value.alpha = 0xFFFF;
    XftColor xftColor{};
    if (XftColorAllocValue(mDisplay, target.visual, target.colormap, &value, &xftColor)) {
      XftDrawStringUtf8(draw, &xftColor, mFont, x, y, reinterpret_cast<const FcChar8*>(text.data()),
                        static_cast<int>(text.size()));
      XftColorFree(mDisplay, target.visual, target.colormap, &xftColor);
    }
    XftDrawDestroy(draw);
  }

private:
  Display* mDisplay;
  XftFont* mFont;
};
#endif

class CoreFieldFont final : public X11FieldFont {
public:
  CoreFieldFont(Display* display, XFontStruct* font) : mDisplay(display), mFont(font) {}
  ~CoreFieldFont() override { XFreeFont(mDisplay, mFont); }

  int Ascent() const override { return mFont->ascent; }
  int Descent() const override { return mFont->descent; }

  int Advance(std::string_view text) const override
  {
    return XTextWidth(mFont, text.data(), static_cast<int>(text.size()));
  }

  void Draw(const X11TextTarget& target, int x, int y, std::string_view text, LICE_pixel,
            unsigned long pixelValue) const override
  {
    // Font and foreground stay set in the caller's GC, so whoever fills with it next has to set
    // its own colour first.
    XSetFont(mDisplay, target.gc, mFont->fid);
    XSetForeground(mDisplay, target.gc, pixelValue);
    XDrawString(mDisplay, target.drawable, target.gc, x, y, text.data(), static_cast<int>(text.size()));
  }

private:
  Display* mDisplay;
  XFontStruct* mFont;
};

}  // namespace

std::unique_ptr<X11FieldFont> X11FieldFont::Open(Display* display, int screen)
{
#ifdef ORVEK_X11_HAVE_XFT
  if (XftFont* font = XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, "DejaVu Sans", XFT_PIXEL_SIZE,
                                  XftTypeDouble, static_cast<double>(kPixelSize), nullptr)) {
    // Until the wrapper exists nothing owns the font, so a failed allocation has to close it here.
    try {
      return std::make_unique<XftFieldFont>(display, font);
    } catch (const std::bad_alloc&) {
      XftFontClose(display, font);
      return nullptr;
    }
  }
#else
  (void)screen;
#endif
  // Core fonts, nearest to the wanted look first.
  static const char* const kCoreFonts[] = {
    "-*-dejavu sans-medium-r-normal--12-*-*-*-*-*-iso8859-1",
    "-*-helvetica-medium-r-normal--12-*-*-*-*-*-iso8859-1",
    "fixed",
  };
  // The first name the server can load wins; a name it lacks gives null and the loop goes on.
  for (const char* name : kCoreFonts) {
    if (XFontStruct* font = XLoadQueryFont(display, name)) {
      try {
        return std::make_unique<CoreFieldFont>(display, font);
      } catch (const std::bad_alloc&) {
        XFreeFont(display, font);
        return nullptr;
      }
    }
  }
  return nullptr;
}
