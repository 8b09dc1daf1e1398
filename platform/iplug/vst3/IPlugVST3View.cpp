/*
 * Embeds the plug-in's editor in a window supplied by the host and lets the host's run loop drive
 * it. The view owns no graphics: each call fetches the editor from the plug-in and copes with
 * there being none. attached opens the window and then registers for descriptor and timer events,
 * which onFDIsSet and onTimer pass on to the X11 editor. removed and the destructor undo this in
 * reverse, unregistering before the window closes. setFrame may come before or after attached, and
 * moves the registration when the frame changes while attached.
 */
#include "platform/iplug/vst3/IPlugVST3View.h"

#include <cstring>

#include "platform/igraphics/IGraphics.h"
#include "platform/igraphics/x11/IGraphicsX11.h"
#include "platform/iplug/vst3/IPlugVST3.h"

using namespace Steinberg;

namespace {
bool IsEmbedType(FIDString type)
{
  return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0;
}

// The run loop obj offers, with a reference; null when it offers none.
Linux::IRunLoop* RunLoopOf(FUnknown* obj)
{
  // Accepts a null object, so a view without a frame simply finds no run loop there. The reference
  // queryInterface adds passes to the caller, which has to release it.
  void* runLoop = nullptr;
  if (!obj || obj->queryInterface(Linux::IRunLoop::iid, &runLoop) != kResultOk) return nullptr;
  return static_cast<Linux::IRunLoop*>(runLoop);
}

} // namespace

IPlugVST3View::IPlugVST3View(IPlugVST3& plug) : mPlug(plug)
{
  // The reference is taken after AddView: if AddView throws, the destructor does not run, and a
  // reference taken earlier would not be given back.
  mPlug.AddView(this);
  mPlug.addRef();
}

IPlugVST3View::~IPlugVST3View()
{
  // Covers a host that drops the view without calling removed. Giving back the plug-in reference
  // must be the last step, because it may destroy the plug-in that the lines above still use.
  StopRunLoop();
  if (mAttached)
    if (IGraphics* graphics = mPlug.GetGUI()) graphics->CloseWindow();
  mPlug.RemoveView(this);
  mPlug.release();
}

tresult PLUGIN_API IPlugVST3View::queryInterface(const TUID iid, void** obj)
{
  if (!obj) return kInvalidArgument;
  // Each interface is a separate base with its own address, so the cast must name the one asked
  // for. FUnknown is reachable through all three bases; the IPlugView one is used for it, so that
  // the identity stays the same on every query.
  if (IdEqual(iid, FUnknown::iid) || IdEqual(iid, IPlugView::iid)) {
    addRef();
    *obj = static_cast<IPlugView*>(this);
    return kResultOk;
  }
  if (IdEqual(iid, Linux::IEventHandler::iid)) {
    addRef();
    *obj = static_cast<Linux::IEventHandler*>(this);
    return kResultOk;
  }
  if (IdEqual(iid, Linux::ITimerHandler::iid)) {
    addRef();
    *obj = static_cast<Linux::ITimerHandler*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API IPlugVST3View::addRef()
{
  return static_cast<uint32>(mRefCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32 PLUGIN_API IPlugVST3View::release()
{
  // The result is worked out from the value fetch_sub returned, as the members are gone after the
  // delete. Acquire-release ordering makes the other threads' earlier work on the view visible to
  // the thread that destroys it.
  const int32 previous = mRefCount.fetch_sub(1, std::memory_order_acq_rel);
  if (previous == 1) {
    delete this;
    return 0;
  }
  return static_cast<uint32>(previous - 1);
}

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
  return (mPlug.GetGUI() && IsEmbedType(type)) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
  IGraphics* graphics = mPlug.GetGUI();
  if (!graphics || !IsEmbedType(type)) return kResultFalse;
  // A second attach without removed in between is refused, so one window is opened per attachment.
  if (mAttached) return kResultFalse;
  if (!graphics->OpenWindow(parent)) return kResultFalse;
  // The window has to be open first, as StartRunLoop needs its connection. Finding no run loop
  // does not fail the attach; a later setFrame tries again.
  mAttached = true;
  StartRunLoop();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::removed()
{
  // Harmless on a view that is not attached: StopRunLoop returns at once and no window is closed.
  StopRunLoop();
  if (IGraphics* graphics = mPlug.GetGUI(); graphics && mAttached) graphics->CloseWindow();
  mAttached = false;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onWheel(float)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyDown(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
  // The size comes from the editor itself, not from the rectangle onSize stored, which does not
  // resize the editor.
  const IGraphics* graphics = mPlug.GetGUI();
  if (!graphics) return kResultFalse;
  if (!size) return kInvalidArgument;
  *size = ViewRect{0, 0, graphics->Width(), graphics->Height()};
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
  if (!newSize) return kInvalidArgument;
  mRect = *newSize;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onFocus(TBool)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::setFrame(IPlugFrame* frame)
{
  // The run loop comes from the frame: a new frame while attached brings its own.
  if (mAttached && frame != mFrame) StopRunLoop();
  // The frame is kept without a reference. A null frame while attached makes StartRunLoop fall
  // back to the host context; an unchanged frame keeps the existing registration.
  mFrame = frame;
  if (mAttached) StartRunLoop();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect*)
{
  return kResultFalse;
}

void PLUGIN_API IPlugVST3View::onFDIsSet(Linux::FileDescriptor)
{
  // Exceptions are swallowed here and in onTimer, since the caller is the host's run loop.
  try {
    if (IGraphicsX11* x11 = GetIGraphicsX11(mPlug.GetGUI())) x11->OnFdReady();
  } catch (...) {
  }
}

void PLUGIN_API IPlugVST3View::onTimer()
{
  try {
    if (IGraphicsX11* x11 = GetIGraphicsX11(mPlug.GetGUI())) x11->OnTimer();
  } catch (...) {
  }
}

void IPlugVST3View::StartRunLoop()
{
  if (mRunLoop) return;
  IGraphicsX11* x11 = GetIGraphicsX11(mPlug.GetGUI());
  if (!x11 || x11->ConnectionFd() < 0) return;
  Linux::IRunLoop* runLoop = RunLoopOf(mFrame);
  if (!runLoop) runLoop = RunLoopOf(mPlug.getHostContext());
  if (!runLoop) return;
  // The two registrations are independent and one is enough to keep the run loop. Each result is
  // remembered so that StopRunLoop takes back just what was registered; if both fail, the
  // reference is returned at once.
  mEventHandlerRegistered =
    runLoop->registerEventHandler(static_cast<Linux::IEventHandler*>(this), x11->ConnectionFd()) == kResultOk;
  mTimerRegistered = runLoop->registerTimer(static_cast<Linux::ITimerHandler*>(this),
                                            static_cast<Linux::TimerInterval>(x11->TimerPeriodMs())) == kResultOk;
  if (!mEventHandlerRegistered && !mTimerRegistered) {
    runLoop->release();
    return;
  }
  mRunLoop = runLoop;
}

void IPlugVST3View::StopRunLoop()
{
  if (!mRunLoop) return;
  Linux::IRunLoop* runLoop = mRunLoop;
  // Cleared before the calls into the host, so a nested call to StopRunLoop finds nothing to do.
  // The local pointer holds the reference until both handlers are out.
  mRunLoop = nullptr;
  if (mTimerRegistered) runLoop->unregisterTimer(static_cast<Linux::ITimerHandler*>(this));
  if (mEventHandlerRegistered) runLoop->unregisterEventHandler(static_cast<Linux::IEventHandler*>(this));
  mTimerRegistered = false;
  mEventHandlerRegistered = false;
  runLoop->release();
}
