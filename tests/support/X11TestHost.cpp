/*
 * Plays the host's side on an X display: it makes parent windows, sends made-up mouse and key
 * events, and reads back pixels, attributes, children and focus. Windows and colormaps made here
 * are remembered for the destructor to release. Sending only queues an event on the connection, so
 * a caller that depends on its arrival at the server should call Sync afterwards. mTime grows by
 * one with each event, which keeps the timestamps in sending order.
 */
#include "tests/support/X11TestHost.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <bit>

namespace {

// Expands a channel of the visual to 8 bits.
unsigned Channel8(unsigned long pixel, unsigned long mask)
{
  // An empty mask has no lowest bit to shift by, and max below would be 0 and divide by zero.
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long max = (1UL << bits) - 1;
  // Scales to 0..255 with rounding. A green mask of 0x07E0 has shift 5 and 6 bits, so max is 63
  // and a value of 32 gives (8160 + 31) / 63 = 130.
  return static_cast<unsigned>((value * 255 + max / 2) / max);
}

}  // namespace

// When the connection fails mDisplay is null, and the destructor then has nothing to release.
X11TestHost::X11TestHost(const std::string& displayName) : mDisplay(XOpenDisplay(displayName.c_str())) {}

X11TestHost::~X11TestHost()
{
  if (!mDisplay) return;
  // Windows go before the colormaps they use, and both before the connection that owns them.
  for (Window window : mWindows) XDestroyWindow(mDisplay, window);
  for (Colormap colormap : mColormaps) XFreeColormap(mDisplay, colormap);
  XCloseDisplay(mDisplay);
}

Window X11TestHost::MakeParent(int width, int height)
{
  const int screen = DefaultScreen(mDisplay);
  const Window window =
    XCreateSimpleWindow(mDisplay, RootWindow(mDisplay, screen), 0, 0, static_cast<unsigned>(width),
                        static_cast<unsigned>(height), 0, BlackPixel(mDisplay, screen), BlackPixel(mDisplay, screen));
  XSelectInput(mDisplay, window, KeyPressMask);
  XMapWindow(mDisplay, window);
  // Waits until the server has handled the requests, so the window exists before its id is used
  // from another connection.
  XSync(mDisplay, False);
  mWindows.push_back(window);
  return window;
}

Window X11TestHost::MakeArgbParent(int width, int height)
{
  const int screen = DefaultScreen(mDisplay);
  XVisualInfo info{};
  // Depth 32 leaves room for alpha beside the colour channels. A screen without such a visual
  // gives 0, before anything has been created.
  if (!XMatchVisualInfo(mDisplay, screen, 32, TrueColor, &info)) return 0;
  const Window root = RootWindow(mDisplay, screen);
  XSetWindowAttributes attributes{};
  // A window whose visual differs from its parent's cannot inherit the parent's colormap or
  // border. Without its own colormap and border pixel the server would refuse it with BadMatch.
  attributes.colormap = XCreateColormap(mDisplay, root, info.visual, AllocNone);
  attributes.border_pixel = 0;
  attributes.background_pixel = 0;
  attributes.event_mask = KeyPressMask;
  mColormaps.push_back(attributes.colormap);
  const Window window = XCreateWindow(mDisplay, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                      0, 32, InputOutput, info.visual,
                                      CWColormap | CWBorderPixel | CWBackPixel | CWEventMask, &attributes);
  XMapWindow(mDisplay, window);
  XSync(mDisplay, False);
  mWindows.push_back(window);
  return window;
}

unsigned long X11TestHost::RawPixel(Window window, int x, int y)
{
  // The value is returned undecoded, so bits outside the colour masks, which Capture drops, can be
  // examined. A result of 0 means either a zero pixel or a failed read.
  XImage* image = XGetImage(mDisplay, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

void X11TestHost::DestroyWindow(Window window)
{
  XDestroyWindow(mDisplay, window);
  XSync(mDisplay, False);
  // Forgotten here so that the destructor does not destroy it a second time.
  mWindows.erase(std::remove(mWindows.begin(), mWindows.end(), window), mWindows.end());
}

std::vector<Window> X11TestHost::Children(Window window)
{
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> result;
  // Xlib allocates the list and the caller frees it. A window without children gives a null list
  // and a count of 0, which assigns an empty range.
  if (XQueryTree(mDisplay, window, &root, &parent, &children, &count)) {
    result.assign(children, children + count);
    if (children) XFree(children);
  }
  return result;
}

bool X11TestHost::Attributes(Window window, XWindowAttributes* attributes)
{
  // A missing window makes an error, which the default handler would end the test with.
  const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Status found = XGetWindowAttributes(mDisplay, window, attributes);
  // Brings in any error still on its way while the ignoring handler is installed; after the next
  // line it would reach the previous one.
  XSync(mDisplay, False);
  XSetErrorHandler(previous);
  return found != 0;
}

std::string X11TestHost::Name(Window window)
{
  char* name = nullptr;
  std::string result;
  if (XFetchName(mDisplay, window, &name) && name) {
    result = name;
    XFree(name);
  }
  return result;
}

Window X11TestHost::FocusWindow()
{
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(mDisplay, &focus, &revert);
  return focus;
}

std::unique_ptr<LICE_MemBitmap> X11TestHost::Capture(Window window)
{
  XWindowAttributes attributes{};
  // Supplies the size and colour masks used below, and turns a missing window into null before
  // XGetImage is tried on it.
  if (!Attributes(window, &attributes)) return nullptr;
  XImage* image = XGetImage(mDisplay, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return nullptr;
  auto shot = std::make_unique<LICE_MemBitmap>(attributes.width, attributes.height);
  const Visual* visual = attributes.visual;
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Alpha is set to 255 whatever the window holds, so captures are opaque.
      shot->SetPixel(x, y,
                     LICE_RGBA(Channel8(pixel, visual->red_mask), Channel8(pixel, visual->green_mask),
                               Channel8(pixel, visual->blue_mask), 255));
    }
  }
  XDestroyImage(image);
  return shot;
}

void X11TestHost::Send(Window window, long mask, XEvent& event)
{
  // With propagation False, the event goes to clients that selected this mask on the window itself
  // and does not climb to its parents.
  XSendEvent(mDisplay, window, False, mask, &event);
}

void X11TestHost::SendButton(int type, long mask, Window window, int x, int y, unsigned button, unsigned state)
{
  XEvent event{};
  XButtonEvent& e = event.xbutton;
  e.type = type;
  e.display = mDisplay;
  e.window = window;
  e.root = DefaultRootWindow(mDisplay);
  e.time = mTime;
  e.x = x;
  e.y = y;
  e.state = state;
  e.button = button;
  e.same_screen = True;
  Send(window, mask, event);
  mTime += 1;
}

void X11TestHost::Press(Window window, int x, int y, unsigned button, unsigned state)
{
  SendButton(ButtonPress, ButtonPressMask, window, x, y, button, state);
}

void X11TestHost::Release(Window window, int x, int y, unsigned button, unsigned state)
{
  SendButton(ButtonRelease, ButtonReleaseMask, window, x, y, button, state);
}

void X11TestHost::Motion(Window window, int x, int y, unsigned state)
{
  XEvent event{};
  XMotionEvent& motion = event.xmotion;
  motion.type = MotionNotify;
  motion.display = mDisplay;
  motion.window = window;
  motion.root = DefaultRootWindow(mDisplay);
  motion.time = mTime;
  motion.x = x;
  motion.y = y;
  motion.state = state;
  motion.same_screen = True;
  Send(window, ButtonMotionMask, event);
  mTime += 1;
}

void X11TestHost::Click(Window window, int x, int y, unsigned button, unsigned state)
{
  // The state field describes the moment before the event, so the button's own bit is absent on
  // the press and set on the release. Buttons other than 1 and 3 add no bit here.
  const unsigned held = button == Button1 ? Button1Mask : (button == Button3 ? Button3Mask : 0u);
  Press(window, x, y, button, state);
  Release(window, x, y, button, state | held);
}

void X11TestHost::Drag(Window window, int x, int y, int dx, int dy, unsigned state)
{
  Press(window, x, y, Button1, state);
  // One motion for every 5 pixels of the longer axis, rounded up, and at least one. A dx of 12
  // with dy 0 gives (12 + 4) / 5 = 3 steps, at 4, 8 and 12. Multiplying before dividing makes the
  // last step land exactly on the end point.
  const int steps = std::max({1, (std::abs(dx) + 4) / 5, (std::abs(dy) + 4) / 5});
  for (int i = 1; i <= steps; ++i) Motion(window, x + dx * i / steps, y + dy * i / steps, state | Button1Mask);
  Release(window, x + dx, y + dy, Button1, state | Button1Mask);
}

void X11TestHost::Key(Window window, KeySym keysym, unsigned state)
{
  XEvent event{};
  XKeyEvent& key = event.xkey;
  key.type = KeyPress;
  key.display = mDisplay;
  key.window = window;
  key.root = DefaultRootWindow(mDisplay);
  key.time = mTime;
  key.state = state;
  // The event carries a keycode, from which the receiver works out the character together with
  // state. A keysym that is not on the keyboard gives keycode 0. Only the press is sent, with no
  // release after it.
  key.keycode = XKeysymToKeycode(mDisplay, keysym);
  key.same_screen = True;
  Send(window, KeyPressMask, event);
  mTime += 1;
}

void X11TestHost::Type(Window window, const std::string& text)
{
  for (char c : text) {
    const char name[2] = {c, 0};
    KeySym keysym = XStringToKeysym(name);
    // Letters and digits are their own keysym names, but punctuation goes by names such as period,
    // so these characters are mapped by hand.
    if (c == '.') keysym = XK_period;
    if (c == '-') keysym = XK_minus;
    if (c == '+') keysym = XK_plus;
    if (c == ' ') keysym = XK_space;
    // Characters on the shifted level of their key need Shift to come out.
    const KeyCode code = XKeysymToKeycode(mDisplay, keysym);
    // For 'A' the key's unshifted level is 'a', which differs, so Shift is added; for 'a' they
    // match and it is not. A character without a key is sent without Shift.
    const bool shifted = code && XkbKeycodeToKeysym(mDisplay, code, 0, 0) != keysym;
    Key(window, keysym, shifted ? ShiftMask : 0);
  }
}

void X11TestHost::Sync() { XSync(mDisplay, False); }

std::vector<KeySym> X11TestHost::TakeKeyPresses(Window window)
{
  // The round trip brings events the server has already sent into the local queue.
  XSync(mDisplay, False);
  std::vector<KeySym> keys;
  XEvent event;
  // This check does not wait, so the loop ends once the queue has no more presses for the window;
  // other events stay queued. Index 0 reads the unshifted level, so a typed 'A' is reported as
  // 'a'.
  while (XCheckTypedWindowEvent(mDisplay, window, KeyPress, &event))
    keys.push_back(XLookupKeysym(&event.xkey, 0));
  return keys;
}
