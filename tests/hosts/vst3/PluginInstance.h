#pragma once
// One plug-in instance as a host drives it: created through the factory for IComponent,
// with its processor, controller and unit interfaces taken from it; set up, activated,
// deactivated and terminated in the order hosts use.

#include "platform/vst3sdk/interfaces/IAudioProcessor.h"
#include "platform/vst3sdk/interfaces/IComponent.h"
#include "platform/vst3sdk/interfaces/IEditController.h"
#include "platform/vst3sdk/interfaces/IPluginFactory.h"
#include "platform/vst3sdk/interfaces/IUnitInfo.h"
#include "tests/hosts/vst3/HostRef.h"

namespace vst3host {

class PluginInstance {
public:
  PluginInstance(Steinberg::IPluginFactory* factory, const char* cid);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  bool Valid() const { return mComponent && mProcessor && mController && mUnits; }
  Steinberg::Vst::IComponent* Component() const { return mComponent.get(); }
  Steinberg::Vst::IAudioProcessor* Processor() const { return mProcessor.get(); }
  Steinberg::Vst::IEditController* Controller() const { return mController.get(); }
  Steinberg::Vst::IUnitInfo* Units() const { return mUnits.get(); }

  Steinberg::tresult Initialize(Steinberg::FUnknown* context);
  // setupProcessing, activation of the audio buses (when asked) and setActive(true).
  Steinberg::tresult Prepare(double sampleRate, Steinberg::int32 maxBlock,
                             Steinberg::int32 sampleSize = Steinberg::Vst::kSample32, bool activateBuses = true);
  Steinberg::tresult Process(Steinberg::Vst::ProcessData& data) { return mProcessor->process(data); }
  // setActive(false) and terminate, as far as they were reached; then the references go.
  void Shutdown();

private:
  HostRef<Steinberg::Vst::IComponent> mComponent;
  HostRef<Steinberg::Vst::IAudioProcessor> mProcessor;
  HostRef<Steinberg::Vst::IEditController> mController;
  HostRef<Steinberg::Vst::IUnitInfo> mUnits;
  bool mInitialized = false;
  bool mActive = false;
};

} // namespace vst3host
