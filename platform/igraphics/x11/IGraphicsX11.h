#pragma once
// The editor's window system on X11: a child window of the host's window (an X11 window
// ID carried in the parent pointer) at its top-left corner, showing the graphics object's
// drawing surface and feeding mouse input and the text entry field back to it.
//
// It runs no event loop and no thread of its own: the format layer drives it on the
// host's UI thread, through one of two paths:
//   - Idle() from a host idle call (VST2 effEditIdle): handles the pending X events and
//     ticks the graphics object when a timer period (40 ms) has passed since the last tick;
//   - a host run loop (VST3 Linux IRunLoop): OnFdReady() when ConnectionFd() is readable,
//     and OnTimer() from a timer of TimerPeriodMs().
// Every editor window of the process shares one X connection, so any of them may handle
// the others' events; each only ever ticks its own graphics object.
//
// This header needs no X11 headers, so format layers can include it anywhere.

#include <chrono>
#include <memory>

#include "platform/igraphics/IGraphicsWindowSystem.h"

class IGraphics;

class IGraphicsX11 : public IGraphicsWindowSystem {
public:
  using Clock = std::chrono::steady_clock;
  // An X11 window ID (XID).
  using WindowID = unsigned long;

  static constexpr const char* kWindowName = "IPlug";
  static constexpr const char* kWindowClass = "IPlugWndClass";

  // Open (IGraphicsWindowSystem) takes the host's X11 window ID as parent. No window is
  // made (false) for null, an ID that names no window, an input-only window, no reachable
  // X display ($DISPLAY) or a visual that is not TrueColor.

  // Host idle path, UI thread: pending events, then a tick when the period has passed
  // since the last one. Nothing while no window is open.
  void Idle() { Idle(Clock::now()); }
  virtual void Idle(Clock::time_point now) = 0;

  // Host run-loop path, UI thread. The X connection's descriptor, -1 while no window is
  // open; it is the same for every editor window of the process and is closed with the
  // last of them, so unregister it before closing the window.
  virtual int ConnectionFd() const = 0;
  // The graphics object's timer period (40 ms for 25 frames a second).
  virtual int TimerPeriodMs() const = 0;
  // The descriptor is readable: handles the pending events.
  virtual void OnFdReady() = 0;
  // The run loop's timer: handles pending events (Xlib may already hold some that the
  // descriptor no longer shows), then ticks.
  virtual void OnTimer() = 0;

  // The editor window and the host's window it sits in; 0 while none is open.
  virtual WindowID GetWindow() const = 0;
  virtual WindowID GetParentWindow() const = 0;
  // Waits until the X server has handled every request made so far.
  virtual void Sync() = 0;
};

// The window system of graphics (an IGraphicsWin) when it is an X11 one; null otherwise.
IGraphicsX11* GetIGraphicsX11(IGraphics* graphics);

// Makes every graphics object of the process that has no window system of its own open its
// windows on X11. The deliverable calls it once when it loads; calling it again does no harm.
void InstallX11WindowSystem();
std::unique_ptr<IGraphicsWindowSystem> MakeX11WindowSystem();

// How many editor windows use the process's X connection now (0: it is closed).
int X11ConnectionUsers();
