#pragma once
// The host's side of an editor test: its own X connection, the parent window that it
// hands to the editor, the synthetic input that a user would give, and screenshots.

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lice/LICE_MemBitmap.h"

// A window as a host hands it to the plug-in: the X11 window ID in the parent pointer.
inline void* AsParent(Window window) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }

class X11TestHost {
public:
  // Connects to the display (":N"); IsConnected() tells whether it worked.
  explicit X11TestHost(const std::string& displayName);
  X11TestHost(const X11TestHost&) = delete;
  X11TestHost& operator=(const X11TestHost&) = delete;
  ~X11TestHost();

  bool IsConnected() const { return mDisplay != nullptr; }
  Display* GetDisplay() const { return mDisplay; }

  // A shown top-level window, as a host's editor frame would be.
  Window MakeParent(int width, int height);
  // The same with a 32-bit visual that has alpha (as compositing hosts use); 0 when the
  // server offers none.
  Window MakeArgbParent(int width, int height);
  void DestroyWindow(Window window);
  std::vector<Window> Children(Window window);
  // False when the window does not exist.
  bool Attributes(Window window, XWindowAttributes* attributes);
  std::string Name(Window window);
  Window FocusWindow();

  // The window's pixels as the server has them, 0xFFRRGGBB.
  std::unique_ptr<LICE_MemBitmap> Capture(Window window);
  // The raw pixel value at (x, y), bits outside the visual's colour masks included.
  unsigned long RawPixel(Window window, int x, int y);

  // Synthetic input sent to window (coordinates in its pixels). Each event gets a server
  // time; Advance moves that clock, so double clicks are a matter of the times given.
  void Press(Window window, int x, int y, unsigned button, unsigned state = 0);
  void Release(Window window, int x, int y, unsigned button, unsigned state = 0);
  void Motion(Window window, int x, int y, unsigned state);
  void Click(Window window, int x, int y, unsigned button = Button1, unsigned state = 0);
  // A left-button drag from (x, y) by (dx, dy), in steps of at most 5 pixels.
  void Drag(Window window, int x, int y, int dx, int dy, unsigned state = 0);
  void Key(Window window, KeySym keysym, unsigned state = 0);
  void Type(Window window, const std::string& text);
  void Advance(unsigned long ms) { mTime += ms; }

  // Waits until the server has handled everything sent so far.
  void Sync();
  // Key presses that reached window (it must have selected KeyPressMask) since the last call.
  std::vector<KeySym> TakeKeyPresses(Window window);

private:
  void SendButton(int type, long mask, Window window, int x, int y, unsigned button, unsigned state);
  void Send(Window window, long mask, XEvent& event);

  Display* mDisplay = nullptr;
  std::vector<Window> mWindows;
  std::vector<Colormap> mColormaps;
  Time mTime = 100000;
};
