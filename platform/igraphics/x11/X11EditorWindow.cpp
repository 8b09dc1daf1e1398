/*
 * Puts a child window into the host's window, copies the graphics object's surface to it and turns
 * X events into mouse, key and focus calls on that object. Open sets the members only once the
 * window exists and is listed with the shared connection; Close takes everything down again and
 * may be repeated. Idle, OnFdReady and OnTimer drain the connection's queue, which leads back into
 * HandleEvent for the editor window or the text entry box. Entry points that make X requests hold
 * an ErrorScope for the whole call, and the private helpers rely on it.
 */
#include <cstdint>
#include <new>

#include "platform/igraphics/IGraphics.h"
#include "platform/igraphics/IGraphicsWin.h"
// X11 last: its macros clash with project names.
#include "platform/igraphics/x11/X11EditorWindow.h"
#include "platform/igraphics/x11/X11TextEntryWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

constexpr int kWheelNotch = IGraphics::kWheelDeltaPerNotch;
// _XEMBED_INFO: protocol version 0, flag XEMBED_MAPPED.
constexpr long kXEmbedInfo[2] = {0, 1};

// The callers work out the button flags, since press, release and motion each read them
// differently; only the modifier keys are taken from state here.
IMouseMod ModFor(unsigned state, bool left, bool right)
{
  IMouseMod mod;
  mod.L = left;
  mod.R = right;
  mod.S = (state & ShiftMask) != 0;
  mod.C = (state & ControlMask) != 0;
  mod.A = (state & Mod1Mask) != 0;
  return mod;
}

// X gives the state before the event; the editor wants the buttons as they are after it.
IMouseMod ModAfterPress(const XButtonEvent& event)
{
  return ModFor(event.state, event.button == Button1 || (event.state & Button1Mask),
                event.button == Button3 || (event.state & Button3Mask));
}

IMouseMod ModAfterRelease(const XButtonEvent& event)
{
  // Releasing the left button while the right is held gives L false and R true, although state
  // still has both bits set.
  return ModFor(event.state, event.button != Button1 && (event.state & Button1Mask),
                event.button != Button3 && (event.state & Button3Mask));
}

IMouseMod ModOfMotion(const XMotionEvent& event)
{
  return ModFor(event.state, (event.state & Button1Mask) != 0, (event.state & Button3Mask) != 0);
}

// X has no wheel event: a notch arrives as a press of button 4 (up) or 5 (down).
bool IsWheel(unsigned button) { return button == Button4 || button == Button5; }

int WheelDelta(unsigned button) { return button == Button4 ? kWheelNotch : -kWheelNotch; }

}  // namespace

X11EditorWindow::~X11EditorWindow() { Close(); }

bool X11EditorWindow::Open(IGraphics& graphics, void* parent)
{
  // Declared first, so the error handler stays in place until the traps below are gone. Scopes are
  // counted, so the one inside Close may nest in it.
  const X11Connection::ErrorScope scope;
  // Opening again first drops the earlier window and its use of the connection.
  Close();
  const auto parentWindow = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent));
  if (!parentWindow) return false;
  X11Connection* connection = X11Connection::Acquire();
  if (!connection) return false;
  Display* display = connection->GetDisplay();

  XWindowAttributes parentAttributes{};
  bool parentUsable = false;
  {
    X11Connection::ErrorTrap trap(*connection);
    const Status found = XGetWindowAttributes(display, parentWindow, &parentAttributes);
    // An ID that names no window fails the request, and the trap turns that into a refusal. An
    // input-only parent is refused because it cannot have a child that shows pixels.
    parentUsable = !trap.Failed() && found && parentAttributes.c_class == InputOutput;
  }
  X11SurfacePainter painter(display, parentUsable ? parentAttributes.visual : nullptr, parentAttributes.depth);
  if (!parentUsable || !painter.IsUsable() || graphics.Width() <= 0 || graphics.Height() <= 0) {
    // Every failure after Acquire has to give its user back, or the count would never reach zero
    // and the connection would stay open.
    X11Connection::Release(connection);
    return false;
  }

  // The window takes the parent's visual and depth, so the host's window needs no colormap
  // of ours; without a background it is never cleared before the surface is put on it.
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  // ButtonMotionMask reports motion only while a button is held, so plain hovering sends nothing.
  // StructureNotifyMask brings the DestroyNotify that sets mWindowGone.
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | KeyPressMask |
                          FocusChangeMask | StructureNotifyMask;
  attributes.cursor = connection->ArrowCursor();
  // One trap spans all the requests up to Failed(), so a single round trip to the server checks
  // the window, its properties, the GC and the mapping.
  X11Connection::ErrorTrap trap(*connection);
  const Window window = XCreateWindow(
    display, parentWindow, 0, 0, static_cast<unsigned>(graphics.Width()), static_cast<unsigned>(graphics.Height()),
    0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap | CWBitGravity | CWEventMask | CWCursor, &attributes);
  XStoreName(display, window, kWindowName);
  XClassHint classHint{const_cast<char*>(kWindowName), const_cast<char*>(kWindowClass)};
  XSetClassHint(display, window, &classHint);
  // Xlib takes format 32 data as an array of long, even where long has 64 bits, hence the element
  // type of kXEmbedInfo.
  XChangeProperty(display, window, connection->XEmbedInfoAtom(), connection->XEmbedInfoAtom(), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kXEmbedInfo), 2);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XMapWindow(display, window);
  bool listed = false;
  // Failed() waits for the server, so the first Expose may already be queued by now. It stays
  // there until DispatchPending runs, when the window is listed.
  if (!trap.Failed()) {
    try {
      connection->AddWindow(window, this);
      listed = true;
    } catch (...) {
      // No memory for the window list: no window.
    }
  }
  // If creating the window was what failed, these requests fail too; OnXError records such errors
  // and does nothing else with them.
  if (!listed) {
    if (gc) XFreeGC(display, gc);
    XDestroyWindow(display, window);
    X11Connection::Release(connection);
    return false;
  }

  // Nothing below returns false, so a failed Open leaves the members in the state Close gave them.
  mGraphics = &graphics;
  mConnection = connection;
  mParent = parentWindow;
  mWindow = window;
  mWindowGone = false;
  mGC = gc;
  // Visual, colormap and depth are kept for the text entry box, which is created with them later.
  mVisual = parentAttributes.visual;
  mColormap = parentAttributes.colormap;
  mDepth = parentAttributes.depth;
  mPainter = painter;
  mClicks.Reset();
  // The first tick from Idle is due one full period after opening.
  mLastTick = Clock::now();
  // A window that is not viewable cannot take the focus (the host may show its window
  // later); the attempt's error would only be dropped.
  if (parentAttributes.map_state == IsViewable) XSetInputFocus(display, window, RevertToParent, CurrentTime);
  connection->Flush();
  return true;
}

void X11EditorWindow::Close()
{
  const X11Connection::ErrorScope scope;
  // mConnection is null whenever nothing is open, which makes a second Close, such as the
  // destructor's, do nothing.
  if (!mConnection) return;
  // The box goes first, being a child of the editor window. The connection is released last, as
  // that may close the display the other steps use.
  TextEntryClosed();
  DestroyWindow();
  X11Connection::Release(mConnection);
  mConnection = nullptr;
  mGraphics = nullptr;
  mParent = 0;
  mVisual = nullptr;
  mColormap = 0;
  mDepth = 0;
  mClicks.Reset();
}

void X11EditorWindow::DestroyWindow()
{
  Display* display = mConnection->GetDisplay();
  // Once the window is unlisted, DispatchPending drops events still queued for it, so none reaches
  // this object afterwards.
  if (mWindow) mConnection->RemoveWindow(mWindow);
  if (mGC) XFreeGC(display, mGC);
  // A window the host has already destroyed has no valid ID left, and destroying it again would
  // only raise an X error.
  if (mWindow && !mWindowGone) XDestroyWindow(display, mWindow);
  mConnection->Flush();
  mGC = nullptr;
  mWindow = 0;
  mWindowGone = false;
}

void X11EditorWindow::Invalidate(const IRECT& area)
{
  const X11Connection::ErrorScope scope;
  // Paint checks for a window itself, so a call while none is open draws nothing.
  Paint(area.ToLice());
  if (mConnection) mConnection->Flush();
}

void X11EditorWindow::Paint(const LICE_Rect& area)
{
  if (!mGraphics || !mWindow || mWindowGone) return;
  const LICE_IBitmap* surface = mGraphics->GetDrawBitmap();
  if (surface) mPainter.Put(mWindow, mGC, *surface, area);
}

void X11EditorWindow::TextEntryOpened(ITextEntryField& field)
{
  const X11Connection::ErrorScope scope;
  // There is one box at a time; a new field replaces the box of the earlier one.
  TextEntryClosed();
  if (!mConnection || !mWindow || mWindowGone) return;
  mTextEntry = X11TextEntryWindow::Create(*mConnection, mWindow, mDepth, mVisual, mColormap, mPainter, field);
  if (!mTextEntry) return;
  try {
    // Both windows share this target, and HandleEvent tells them apart by their IDs.
    mConnection->AddWindow(mTextEntry->GetWindow(), this);
  } catch (...) {
    // The box could never receive its keys: better none.
    mTextEntry.reset();
  }
}

void X11EditorWindow::TextEntryClosed()
{
  const X11Connection::ErrorScope scope;
  if (!mTextEntry) return;
  // The box has to be unlisted before the reset, while its window ID can still be read from it.
  mConnection->RemoveWindow(mTextEntry->GetWindow());
  mTextEntry.reset();
}

int X11EditorWindow::ConnectionFd() const { return mConnection ? mConnection->FileDescriptor() : -1; }

int X11EditorWindow::TimerPeriodMs() const
{
  return mGraphics ? mGraphics->TimerPeriodMs() : 1000 / IGraphics::kDefaultFPS;
}

void X11EditorWindow::Idle(Clock::time_point now)
{
  const X11Connection::ErrorScope scope;
  if (!mConnection) return;
  mConnection->DispatchPending();
  if (!mGraphics) return;
  const Clock::duration period = std::chrono::milliseconds(TimerPeriodMs());
  // With a 40 ms period, a call 50 ms after the last tick moves mLastTick on by 40, so the next
  // tick is due 30 ms later. After a gap of 200 ms it is set to now and only one tick is made.
  if (now - mLastTick >= period) {
    // Keeps to the timer's rate on idle calls that do not divide it, without a burst of
    // ticks after a long pause.
    mLastTick = now - mLastTick < 2 * period ? mLastTick + period : now;
    mGraphics->OnTimerTick();
  }
  mConnection->Flush();
}

void X11EditorWindow::OnFdReady()
{
  const X11Connection::ErrorScope scope;
  if (!mConnection) return;
  mConnection->DispatchPending();
  // Sends what the handlers left in Xlib's buffer, which could otherwise wait there until the next
  // event or tick.
  mConnection->Flush();
}

void X11EditorWindow::OnTimer()
{
  const X11Connection::ErrorScope scope;
  if (!mConnection) return;
  mConnection->DispatchPending();
  if (mGraphics) {
    // The run loop does the timing, so the period is not checked here. The time is still noted, so
    // that a later Idle counts from this tick.
    mLastTick = Clock::now();
    mGraphics->OnTimerTick();
  }
  mConnection->Flush();
}

void X11EditorWindow::Sync()
{
  const X11Connection::ErrorScope scope;
  if (mConnection) mConnection->Sync();
}

void X11EditorWindow::HandleEvent(XEvent& event)
{
  if (!mGraphics) return;
  if (event.xany.window == mWindow)
    HandleEditorEvent(event);
  else if (mTextEntry && event.xany.window == mTextEntry->GetWindow())
    HandleTextEntryEvent(event);
}

void X11EditorWindow::HandleEditorEvent(XEvent& event)
{
  switch (event.type) {
  case Expose: {
    const XExposeEvent& expose = event.xexpose;
    // X gives a corner and a size, the rectangle takes edges: 30 by 40 at (10, 20) becomes 10, 20,
    // 40, 60.
    Paint({expose.x, expose.y, expose.x + expose.width, expose.y + expose.height});
    break;
  }
  case ButtonPress: HandleButtonPress(event.xbutton); break;
  case ButtonRelease: {
    const XButtonEvent& release = event.xbutton;
    // Wheel notches send releases of buttons 4 and 5 as well, which must not end a drag.
    if (release.button == Button1 || release.button == Button3)
      mGraphics->OnMouseUp(release.x, release.y, ModAfterRelease(release));
    break;
  }
  case MotionNotify: {
    const XMotionEvent& motion = event.xmotion;
    mGraphics->OnMouseMove(motion.x, motion.y, ModOfMotion(motion));
    break;
  }
  case KeyPress: {
    XKeyEvent& key = event.xkey;
    // Index 0 is the unshifted symbol, so a letter key gives the same code with and without Shift.
    const KeySym keysym = XLookupKeysym(&key, 0);
    if (!mGraphics->OnKeyDown(key.x, key.y, static_cast<int>(keysym))) PassKeyToHost(key);
    break;
  }
  // Only a flag is set here, which keeps Paint and DestroyWindow off the dead ID. The GC, the
  // listing and the connection are given back in Close.
  case DestroyNotify:
    // The host destroyed its window, and ours with it.
    if (event.xdestroywindow.window == mWindow) mWindowGone = true;
    break;
  default: break;
  }
}

void X11EditorWindow::HandleButtonPress(const XButtonEvent& press)
{
  const IMouseMod mod = ModAfterPress(press);
  // The wheel is handled before the click tracker sees the press, so a notch between two left
  // presses does not break the pair.
  if (IsWheel(press.button)) {
    mGraphics->OnMouseWheel(press.x, press.y, mod, WheelDelta(press.button));
    return;
  }
  if (press.button == Button1) {
    // The second press of a pair arrives only as a double click; its first press has already gone
    // out as OnMouseDown.
    if (mClicks.LeftPress(static_cast<std::uint32_t>(press.time), press.x, press.y))
      mGraphics->OnMouseDblClick(press.x, press.y, mod);
    else
      mGraphics->OnMouseDown(press.x, press.y, mod);
    return;
  }
  // A middle press does nothing beyond breaking the pair.
  mClicks.OtherPress();
  if (press.button == Button3) mGraphics->OnMouseDown(press.x, press.y, mod);
}

void X11EditorWindow::HandleTextEntryEvent(XEvent& event)
{
  switch (event.type) {
  case Expose: mTextEntry->Draw(); break;
  case KeyPress: mTextEntry->HandleKey(event.xkey); break;
  case ButtonPress: {
    const XButtonEvent& press = event.xbutton;
    if (IsWheel(press.button)) {
      // The field closes (and this box with it); nothing else moves.
      const IRECT& rect = mGraphics->GetTextEntry() ? mGraphics->GetTextEntry()->GetRECT() : IRECT();
      // Press coordinates count from the box's corner, so the field's corner is added: (5, 3) in a
      // field at (32, 42) is (37, 45) in the editor. The call can free mTextEntry, so nothing
      // after it may use the box.
      mGraphics->OnMouseWheel(rect.L + press.x, rect.T + press.y, ModAfterPress(press), WheelDelta(press.button));
    } else if (press.button == Button1) {
      mTextEntry->HandlePress(press.x);
    }
    break;
  }
  case FocusOut: {
    const XFocusChangeEvent& focus = event.xfocus;
    // Grabs move the focus only for their duration, and NotifyPointer events concern the
    // window under the pointer, not the box.
    const bool lost = (focus.mode == NotifyNormal || focus.mode == NotifyWhileGrabbed) &&
                      focus.detail != NotifyInferior && focus.detail != NotifyPointer;
    if (lost) mGraphics->OnTextEntryFocusLost();
    break;
  }
  default: break;
  }
}

// The event is taken by value, so retargeting it leaves the one being dispatched unchanged.
void X11EditorWindow::PassKeyToHost(XKeyEvent key)
{
  // Our window sits at the parent's origin, so the coordinates stay as they are; the server
  // hands the event on to the nearest ancestor that wants keys.
  key.window = mParent;
  key.subwindow = None;
  XEvent event{};
  event.xkey = key;
  XSendEvent(mConnection->GetDisplay(), mParent, True, KeyPressMask, &event);
}

IGraphicsX11* GetIGraphicsX11(IGraphics* graphics)
{
  // dynamic_cast passes null through, so a null graphics gives null, as does an object with
  // another window system.
  auto* win = dynamic_cast<IGraphicsWin*>(graphics);
  return win ? dynamic_cast<IGraphicsX11*>(win->GetWindowSystem()) : nullptr;
}

std::unique_ptr<IGraphicsWindowSystem> MakeX11WindowSystem() { return std::make_unique<X11EditorWindow>(); }

void InstallX11WindowSystem() { IGraphicsWin::SetDefaultWindowSystemFactory(&MakeX11WindowSystem); }

int X11ConnectionUsers() { return X11Connection::Users(); }
