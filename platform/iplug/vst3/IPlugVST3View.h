#pragma once
// The editor view the controller makes for createView("editor"). It keeps the plug-in
// object alive (one reference) and is listed among its open views while it lives.

#include <atomic>

#include "platform/vst3sdk/interfaces/IPlugView.h"

class IPlugVST3;

class IPlugVST3View final : public Steinberg::IPlugView {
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

  Steinberg::IPlugFrame* GetFrame() const { return mFrame; }
  const Steinberg::ViewRect& GetRect() const { return mRect; }

private:
  // Only release destroys a view.
  ~IPlugVST3View();

  IPlugVST3& mPlug;
  std::atomic<Steinberg::int32> mRefCount{1};
  Steinberg::IPlugFrame* mFrame = nullptr;
  Steinberg::ViewRect mRect;
  bool mAttached = false;
};
