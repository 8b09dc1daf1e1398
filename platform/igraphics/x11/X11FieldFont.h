#pragma once
// The font of the text entry field: DejaVu Sans (or what fontconfig offers in its place)
// at a pixel height of 12 through Xft when the build has it, else a core X font.

#include <X11/Xlib.h>

#include <memory>
#include <string_view>

#include "platform/lice/LICE_Pixel.h"

// Where and how one piece of text is drawn.
struct X11TextTarget {
  Drawable drawable = 0;
  Visual* visual = nullptr;
  Colormap colormap = 0;
  GC gc = nullptr;
};

class X11FieldFont {
public:
  static constexpr int kPixelSize = 12;

  // Null when the server offers no usable font at all.
  static std::unique_ptr<X11FieldFont> Open(Display* display, int screen);

  X11FieldFont() = default;
  X11FieldFont(const X11FieldFont&) = delete;
  X11FieldFont& operator=(const X11FieldFont&) = delete;
  virtual ~X11FieldFont() = default;

  virtual int Ascent() const = 0;
  virtual int Descent() const = 0;
  // Horizontal advance of the text (ASCII), in pixels.
  virtual int Advance(std::string_view text) const = 0;
  // Draws the text with its baseline starting at (x, y). pixelValue is color in the
  // target's visual (the core font draws with it).
  virtual void Draw(const X11TextTarget& target, int x, int y, std::string_view text, LICE_pixel color,
                    unsigned long pixelValue) const = 0;
};
