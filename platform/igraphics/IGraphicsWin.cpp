/*
 * Connects the graphics object to a replaceable window system, which is made by the default
 * factory on the first open and kept for later ones. Opening marks the controls dirty, opens the
 * window and paints the bitmap; changed areas and text field notices are then passed on to the
 * window system. Closing ends text entry and any gesture before the window goes.
 */
#include "platform/igraphics/IGraphicsWin.h"

#include <atomic>
#include <utility>

#include "platform/igraphics/IGraphicsHeadless.h"

namespace {
std::atomic<IGraphicsWindowSystemFactory> gDefaultFactory{&MakeHeadlessWindowSystem};
}  // namespace

IGraphicsWin::IGraphicsWin(IPlugBase* plug, int width, int height, int fps) : IGraphics(plug, width, height, fps) {}

IGraphicsWin::~IGraphicsWin()
{
  // The plug-in is being destroyed: no gesture is ended on its behalf.
  ReleaseMouseCapture();
  // This must happen here: once the base destructor runs, the window system is gone and virtual
  // calls no longer reach this class.
  CloseWindow();
}

void IGraphicsWin::SetDefaultWindowSystemFactory(IGraphicsWindowSystemFactory factory)
{
  gDefaultFactory.store(factory ? factory : &MakeHeadlessWindowSystem);
}

IGraphicsWindowSystemFactory IGraphicsWin::GetDefaultWindowSystemFactory() { return gDefaultFactory.load(); }

void IGraphicsWin::SetWindowSystem(std::unique_ptr<IGraphicsWindowSystem> windowSystem)
{
  CloseWindow();
  mWindowSystem = std::move(windowSystem);
}

bool IGraphicsWin::OpenWindow(void* parent)
{
  if (WindowIsOpen()) CloseWindow();
  if (!mWindowSystem) {
    try {
      mWindowSystem = GetDefaultWindowSystemFactory()();
    } catch (...) {
      // Called from a host's editor call: no window rather than an exception.
      return false;
    }
    if (!mWindowSystem) return false;
  }
  // Done before Open, so a draw that Open itself sets off already covers every control.
  SetAllControlsDirty();
  if (!mWindowSystem->Open(*this, parent)) return false;
  DrawDirty();
  return true;
}

void IGraphicsWin::CloseWindow()
{
  IGraphics::CloseWindow();
  if (mWindowSystem) mWindowSystem->Close();
}

bool IGraphicsWin::WindowIsOpen() const { return mWindowSystem && mWindowSystem->IsOpen(); }

void IGraphicsWin::InvalidateWindow(const IRECT& area)
{
  if (WindowIsOpen()) mWindowSystem->Invalidate(area);
}

void IGraphicsWin::TextEntryOpened(ITextEntryField& field)
{
  if (WindowIsOpen()) mWindowSystem->TextEntryOpened(field);
}

void IGraphicsWin::TextEntryClosed()
{
  if (mWindowSystem) mWindowSystem->TextEntryClosed();
}
