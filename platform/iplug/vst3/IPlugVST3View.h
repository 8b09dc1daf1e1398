#pragma once
// The editor view the controller makes for createView("editor"). It keeps the plug-in
// object alive (one reference) and is listed among its open views while it lives. While
// attached, the host's Linux run loop drives the editor window: the view is registered there
// as handler of the X connection's descriptor and of the editor's timer.

#include <atomic>

#include "platform/vst3sdk/interfaces/IPlugView.h"
#include "platform/vst3sdk/interfaces/LinuxRunLoop.h"

class IPlugVST3;

class IPlugVST3View final : public Steinberg::IPlugView,
                            public Steinberg::Linux::IEventHandler,
                            public Steinberg::Linux::ITimerHandler {
public:
  explicit IPlugVST3View(IPlugVST3& plug);
  IPlugVST3View(const IPlugVST3View&) = delete;
  IPlugVST3View& operator=(const IPlugVST3View&) = delete;

  // FUnknown, any thread; the last release destroys the view.
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // IPlugView, UI thread.
  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API removed() override;
  Steinberg::tresult PLUGIN_API onWheel(float distance) override;
  Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode,
                                          Steinberg::int16 modifiers) override;
  Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode,
                                        Steinberg::int16 modifiers) override;
  Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
  Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
  Steinberg::tresult PLUGIN_API onFocus(Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
  Steinberg::tresult PLUGIN_API canResize() override;
  Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

  // Linux::IEventHandler and Linux::ITimerHandler: the host's run loop, on the UI thread,
  // while the view is attached.
  void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
  void PLUGIN_API onTimer() override;

  Steinberg::IPlugFrame* GetFrame() const { return mFrame; }
  const Steinberg::ViewRect& GetRect() const { return mRect; }

private:
  // Only release destroys a view.
  ~IPlugVST3View();

  // Registers with the run loop of the frame, or else of the host context; nothing when
  // already registered, no editor window is open or neither offers a run loop.
  void StartRunLoop();
  // Unregisters both handlers; must come before the window closes, which may close the
  // descriptor the host watches.
  void StopRunLoop();

  IPlugVST3& mPlug;
  std::atomic<Steinberg::int32> mRefCount{1};
  Steinberg::IPlugFrame* mFrame = nullptr;
  Steinberg::ViewRect mRect;
  bool mAttached = false;
  // The run loop the view is registered with, with a reference; null while not registered.
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  bool mEventHandlerRegistered = false;
  bool mTimerRegistered = false;
};
