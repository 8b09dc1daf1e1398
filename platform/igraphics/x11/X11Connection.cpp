#include "platform/igraphics/x11/X11Connection.h"

#include <X11/cursorfont.h>

#include <atomic>
#include <new>

#include "platform/igraphics/x11/X11FieldFont.h"

namespace {

std::mutex gLock;
X11Connection* gConnection = nullptr;
int gUsers = 0;
// What the error handler compares with; read without the lock, as Xlib calls the handler
// from inside other calls.
std::atomic<Display*> gDisplay{nullptr};
// The connection that records errors for its traps; null while it is being closed.
std::atomic<X11Connection*> gRecorder{nullptr};
// The handler that was in place before ours; errors of other connections go to it.
std::atomic<XErrorHandler> gPreviousHandler{nullptr};
std::mutex gScopeLock;
int gScopes = 0;

}  // namespace

int X11Connection::OnXError(Display* display, XErrorEvent* error)
{
  if (display == gDisplay.load() && display) {
    // Only the UI thread makes requests on this connection, and it is inside one now.
    if (X11Connection* connection = gRecorder.load()) {
      connection->mLastErrorSerial.store(error->serial);
      connection->mHadError.store(true);
    }
    return 0;
  }
  const XErrorHandler previous = gPreviousHandler.load();
  return previous && previous != &X11Connection::OnXError ? previous(display, error) : 0;
}

X11Connection::ErrorScope::ErrorScope()
{
  std::lock_guard<std::mutex> lock(gScopeLock);
  if (gScopes++ > 0) return;
  const XErrorHandler previous = XSetErrorHandler(&X11Connection::OnXError);
  gPreviousHandler.store(previous == &X11Connection::OnXError ? nullptr : previous);
}

X11Connection::ErrorScope::~ErrorScope()
{
  std::lock_guard<std::mutex> lock(gScopeLock);
  if (--gScopes > 0) return;
  // Put the earlier handler back, unless someone installed another over ours meanwhile.
  const XErrorHandler current = XSetErrorHandler(gPreviousHandler.load());
  if (current != &X11Connection::OnXError) XSetErrorHandler(current);
}

X11Connection::X11Connection(Display* display)
  : mDisplay(display), mXEmbedInfo(XInternAtom(display, "_XEMBED_INFO", False)),
    mArrowCursor(XCreateFontCursor(display, XC_left_ptr))
{
}

X11Connection::~X11Connection()
{
  mFieldFont.reset();
  if (mArrowCursor) XFreeCursor(mDisplay, mArrowCursor);
}

X11Connection* X11Connection::Acquire()
{
  ErrorScope scope;
  std::lock_guard<std::mutex> lock(gLock);
  if (gConnection) {
    ++gUsers;
    return gConnection;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  gDisplay.store(display);
  X11Connection* connection = nullptr;
  try {
    connection = new X11Connection(display);
  } catch (const std::bad_alloc&) {
    gDisplay.store(nullptr);
    XCloseDisplay(display);
    return nullptr;
  }
  gConnection = connection;
  gRecorder.store(connection);
  gUsers = 1;
  return connection;
}

void X11Connection::Release(X11Connection* connection)
{
  if (!connection) return;
  ErrorScope scope;
  std::lock_guard<std::mutex> lock(gLock);
  if (connection != gConnection || gUsers <= 0) return;
  if (--gUsers > 0) return;
  Display* display = connection->mDisplay;
  gRecorder.store(nullptr);
  gConnection = nullptr;
  delete connection;
  // Errors still reported while closing are dropped: the display is still known as ours.
  XCloseDisplay(display);
  gDisplay.store(nullptr);
}

int X11Connection::Users()
{
  std::lock_guard<std::mutex> lock(gLock);
  return gUsers;
}

X11FieldFont* X11Connection::FieldFont(int screen)
{
  std::call_once(mFieldFontOpened, [this, screen] { mFieldFont = X11FieldFont::Open(mDisplay, screen); });
  return mFieldFont.get();
}

void X11Connection::AddWindow(Window window, X11EventTarget* target)
{
  std::lock_guard<std::recursive_mutex> lock(mWindowsLock);
  mWindows[window] = target;
}

void X11Connection::RemoveWindow(Window window)
{
  std::lock_guard<std::recursive_mutex> lock(mWindowsLock);
  mWindows.erase(window);
}

void X11Connection::DispatchPending()
{
  while (XPending(mDisplay) > 0) {
    XEvent event;
    XNextEvent(mDisplay, &event);
    // The lock keeps a window from going away on another thread while its target runs;
    // a target may add and remove windows itself.
    std::lock_guard<std::recursive_mutex> lock(mWindowsLock);
    const auto found = mWindows.find(event.xany.window);
    if (found != mWindows.end()) found->second->HandleEvent(event);
  }
}

void X11Connection::Flush() { XFlush(mDisplay); }

void X11Connection::Sync() { XSync(mDisplay, False); }

X11Connection::ErrorTrap::ErrorTrap(X11Connection& connection)
  : mConnection(connection), mFirstSerial(NextRequest(connection.mDisplay))
{
}

X11Connection::ErrorTrap::~ErrorTrap() = default;

bool X11Connection::ErrorTrap::Failed()
{
  XSync(mConnection.mDisplay, False);
  return mConnection.mHadError.load() && mConnection.mLastErrorSerial.load() >= mFirstSerial;
}
