#pragma once
// IGraphicsX11 on Xlib: the editor window, its events and its text entry box.
// Include after every project header that is not X11's: Xlib defines macros such as Bool,
// Status, True, False and None.

#include <memory>

#include "platform/igraphics/x11/IGraphicsX11.h"
#include "platform/igraphics/x11/X11ClickTracker.h"
#include "platform/igraphics/x11/X11Connection.h"
#include "platform/igraphics/x11/X11SurfacePainter.h"

class X11TextEntryWindow;

class X11EditorWindow final : public IGraphicsX11, private X11EventTarget {
public:
  X11EditorWindow() = default;
  ~X11EditorWindow() override;

  // IGraphicsWindowSystem, UI thread.
  bool Open(IGraphics& graphics, void* parent) override;
  void Close() override;
  bool IsOpen() const override { return mGraphics != nullptr; }
  void Invalidate(const IRECT& area) override;
  void TextEntryOpened(ITextEntryField& field) override;
  void TextEntryClosed() override;

  // IGraphicsX11, UI thread.
  using IGraphicsX11::Idle;
  void Idle(Clock::time_point now) override;
  int ConnectionFd() const override;
  int TimerPeriodMs() const override;
  void OnFdReady() override;
  void OnTimer() override;
  WindowID GetWindow() const override { return mWindow; }
  WindowID GetParentWindow() const override { return mParent; }
  void Sync() override;

private:
  void HandleEvent(XEvent& event) override;
  void HandleEditorEvent(XEvent& event);
  void HandleTextEntryEvent(XEvent& event);
  void HandleButtonPress(const XButtonEvent& event);
  void Paint(const LICE_Rect& area);
  void PassKeyToHost(XKeyEvent key);
  void DestroyWindow();

  IGraphics* mGraphics = nullptr;
  X11Connection* mConnection = nullptr;
  Window mParent = 0;
  Window mWindow = 0;
  // The host destroyed its window and ours with it; only the bookkeeping is left to undo.
  bool mWindowGone = false;
  GC mGC = nullptr;
  Visual* mVisual = nullptr;
  Colormap mColormap = 0;
  int mDepth = 0;
  X11SurfacePainter mPainter;
  X11ClickTracker mClicks;
  std::unique_ptr<X11TextEntryWindow> mTextEntry;
  Clock::time_point mLastTick;
};
