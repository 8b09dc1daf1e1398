#pragma once
// What the editor needs from a window system: a window inside the host's window that shows
// the graphics object's drawing surface, with a timer and input. An implementation makes
// the window on Open, then, until Close, on the UI thread:
//   - calls IGraphics::OnTimerTick() every IGraphics::TimerPeriodMs() milliseconds;
//   - turns input into IGraphics::OnMouseDown/Up/Move/DblClick/Wheel (positions in editor
//     pixels; presses of the left and right buttons only; the second press of a double click
//     as OnMouseDblClick; wheel deltas in 120ths of a notch), keeping presses inside an open
//     text entry field for the field, and offers keys to IGraphics::OnKeyDown, passing those
//     it refuses to the host's top-level window;
//   - on a paint request copies the requested area from IGraphics::GetDrawBitmap(), after
//     IGraphics::DrawDirty() has brought the surface up to date;
//   - while IGraphics::GetTextEntry() is open, shows an edit box for it, feeds it the keys
//     typed there, and calls IGraphics::OnTextEntryFocusLost() when it loses the focus.

#include <memory>

#include "platform/igraphics/IGraphicsStructs.h"

class IGraphics;
class ITextEntryField;

class IGraphicsWindowSystem {
public:
  IGraphicsWindowSystem() = default;
  IGraphicsWindowSystem(const IGraphicsWindowSystem&) = delete;
  IGraphicsWindowSystem& operator=(const IGraphicsWindowSystem&) = delete;
  virtual ~IGraphicsWindowSystem() = default;

  // Makes the window of graphics' size inside parent (the host's native window) and starts
  // its timer. True when a window was made. Must not throw.
  virtual bool Open(IGraphics& graphics, void* parent) = 0;
  // Stops the timer and destroys the window; nothing when none is open.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The area of the drawing surface that changed; it must reach the screen.
  virtual void Invalidate(const IRECT& area) = 0;
  // A text entry field opened (show an edit box for it, with the focus) or closed.
  virtual void TextEntryOpened(ITextEntryField& /*field*/) {}
  virtual void TextEntryClosed() {}
};

// Makes a window system; the graphics object asks for one when it first opens a window.
using IGraphicsWindowSystemFactory = std::unique_ptr<IGraphicsWindowSystem> (*)();
