#pragma once
// The process's one connection to the X server, shared by every editor window of the
// deliverable: made when the first window opens and closed when the last one closes.
// It carries what all windows need once (atoms, the arrow cursor, the field font), routes
// each event to the window it belongs to, and keeps X errors on this connection from
// reaching Xlib's default handler, which would end the host's process.
//
// Xlib has one error handler per process. Ours is put in place only while the editor's own
// X calls run (ErrorScope), and hands errors of other connections to the handler it
// replaced, so that no handler of the host is lost and none points into this module after
// it is unloaded. Xlib reports an error of our connection only inside a call on it, and
// only editor code makes those. A lost server is left to Xlib, which ends the process as it
// does for the host's own connection to that server.
//
// Threads: Acquire and Release may run on any thread (they take a lock of their own); the
// rest runs on the UI thread of the window that uses it.

#include <X11/Xlib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

class X11FieldFont;

// Something that owns windows on the connection and handles their events.
class X11EventTarget {
public:
  virtual ~X11EventTarget() = default;
  virtual void HandleEvent(XEvent& event) = 0;
};

class X11Connection {
public:
  // The shared connection, opened on first use (from $DISPLAY); one more user each call.
  // Null when no display can be reached.
  static X11Connection* Acquire();
  // One user fewer; the last closes the connection.
  static void Release(X11Connection* connection);
  // How many users the connection has now (0 when it is closed).
  static int Users();

  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  Display* GetDisplay() const { return mDisplay; }
  int FileDescriptor() const { return ConnectionNumber(mDisplay); }
  Atom XEmbedInfoAtom() const { return mXEmbedInfo; }
  Cursor ArrowCursor() const { return mArrowCursor; }
  // The text entry field's font, opened when a field first needs it; null if none at all.
  X11FieldFont* FieldFont(int screen);

  // Events of window go to target until it is removed.
  void AddWindow(Window window, X11EventTarget* target);
  void RemoveWindow(Window window);
  // Hands every event already received or waiting on the socket to its window's target;
  // events of windows no longer listed are dropped.
  void DispatchPending();
  // Sends what is buffered; Sync also waits until the server has handled all of it.
  void Flush();
  void Sync();

  // Our error handler is in place while any scope lives (on any thread); every entry point
  // that makes X calls opens one.
  class ErrorScope {
  public:
    ErrorScope();
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;
    ~ErrorScope();
  };

  // Catches the X errors of the requests made during its life (on the UI thread: a request
  // of another thread that fails meanwhile would count too).
  class ErrorTrap {
  public:
    explicit ErrorTrap(X11Connection& connection);
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    ~ErrorTrap();
    // Waits for the server, then: true when any request since the trap began failed.
    bool Failed();

  private:
    X11Connection& mConnection;
    unsigned long mFirstSerial;
  };

private:
  explicit X11Connection(Display* display);
  ~X11Connection();

  static int OnXError(Display* display, XErrorEvent* error);

  Display* mDisplay;
  Atom mXEmbedInfo;
  Cursor mArrowCursor;
  std::unique_ptr<X11FieldFont> mFieldFont;
  std::once_flag mFieldFontOpened;
  std::recursive_mutex mWindowsLock;
  std::unordered_map<Window, X11EventTarget*> mWindows;
  // The serial of the last request that failed; errors come in request order.
  std::atomic<bool> mHadError{false};
  std::atomic<unsigned long> mLastErrorSerial{0};
};
