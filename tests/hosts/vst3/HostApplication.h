/*
 * Gives plug-ins two minimal host interfaces: one answers with a name fixed at construction, the
 * other counts resize requests and grants none. Both take identity and reference counting from
 * HostObject, so a test can check RefCount() after the plug-in is gone.
 */
#pragma once
// The test host's IHostApplication and IPlugFrame.

#include <string>

#include "platform/vst3sdk/interfaces/IHostApplication.h"
#include "platform/vst3sdk/interfaces/IPlugView.h"
#include "tests/hosts/vst3/HostObject.h"

namespace vst3host {

class HostApplication : public HostObject<Steinberg::Vst::IHostApplication> {
public:
  explicit HostApplication(std::u16string name = u"Orvek Test Host") : mName(std::move(name)) {}

  Steinberg::tresult PLUGIN_API getName(Steinberg::String128 name) override;
  // The test host makes no objects for plug-ins.
  Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;

private:
  std::u16string mName;
};

class HostPlugFrame : public HostObject<Steinberg::IPlugFrame> {
public:
  Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView*, Steinberg::ViewRect*) override
  {
    // Counted before refusing, so a test can tell that the plug-in asked even though the view
    // keeps its size.
    ++mResizeRequests;
    return Steinberg::kResultFalse;
  }
  int ResizeRequests() const { return mResizeRequests; }

private:
  int mResizeRequests = 0;
};

} // namespace vst3host
