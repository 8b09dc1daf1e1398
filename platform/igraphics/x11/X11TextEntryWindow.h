#pragma once
// The edit box of a text entry field: a small child window of the editor window that
// draws the field's text, selection and caret itself and turns the keys typed into it
// into edits of the field (ITextEntryField filters the characters).
//
// Threads: UI thread.

#include <X11/Xlib.h>

#include <memory>

#include "platform/igraphics/x11/X11SurfacePainter.h"

class ITextEntryField;
class X11Connection;
class X11FieldFont;

class X11TextEntryWindow {
public:
  static constexpr LICE_pixel kBorderColor = LICE_RGBA(100, 100, 100, 255);
  static constexpr LICE_pixel kSelectionColor = LICE_RGBA(0, 120, 215, 255);
  static constexpr LICE_pixel kSelectedTextColor = LICE_RGBA(255, 255, 255, 255);

  // Makes the window over the field's rectangle inside parent, shows it and gives it the
  // keyboard focus. Null when the window cannot be made.
  static std::unique_ptr<X11TextEntryWindow> Create(X11Connection& connection, Window parent, int depth,
                                                    Visual* visual, Colormap colormap,
                                                    const X11SurfacePainter& painter, ITextEntryField& field);
  X11TextEntryWindow(const X11TextEntryWindow&) = delete;
  X11TextEntryWindow& operator=(const X11TextEntryWindow&) = delete;
  // Destroys the window.
  ~X11TextEntryWindow();

  Window GetWindow() const { return mWindow; }

  // Draws the field as it is now.
  void Draw();
  // A key typed into the box; the field is drawn again.
  void HandleKey(XKeyEvent& event);
  // A left press at x (box pixels) puts the caret at the nearest character boundary.
  void HandlePress(int x);

private:
  X11TextEntryWindow(X11Connection& connection, ITextEntryField& field, const X11SurfacePainter& painter,
                     Visual* visual, Colormap colormap);
  // Where the text starts, so that it sits as the field's alignment wants, or, when it is
  // wider than the box, so that the caret stays in view.
  int TextLeft() const;
  void FillRect(int x, int y, int w, int h, LICE_pixel color);

  X11Connection& mConnection;
  Display* mDisplay;
  ITextEntryField& mField;
  X11SurfacePainter mPainter;
  Visual* mVisual;
  Colormap mColormap;
  const X11FieldFont* mFont = nullptr;
  Window mWindow = 0;
  Pixmap mBuffer = 0;
  GC mGC = nullptr;
  int mWidth = 0;
  int mHeight = 0;
};
