#pragma once
// One object that is the host's component, audio processor and edit controller at once,
// with one reference count for all its interfaces. Subclasses add buses and parameters
// in initialize and implement processing.

#include <atomic>

#include "platform/vst3sdk/framework/BusList.h"
#include "platform/vst3sdk/framework/ParameterContainer.h"
#include "platform/vst3sdk/interfaces/IAudioProcessor.h"
#include "platform/vst3sdk/interfaces/IComponent.h"
#include "platform/vst3sdk/interfaces/IEditController.h"

namespace Steinberg::Vst {

namespace Detail {
// IComponent and IEditController both have setState and getState with the same signature;
// these two bases give each interface's pair a body of its own.
class ComponentStateCalls : public IComponent {
public:
  tresult PLUGIN_API setState(IBStream* state) final { return setComponentOwnState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return getComponentOwnState(state); }

protected:
  virtual tresult setComponentOwnState(IBStream* state) = 0;
  virtual tresult getComponentOwnState(IBStream* state) = 0;
};

class ControllerStateCalls : public IEditController {
public:
  tresult PLUGIN_API setState(IBStream* state) final { return setControllerState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return getControllerState(state); }

protected:
  virtual tresult setControllerState(IBStream* state) = 0;
  virtual tresult getControllerState(IBStream* state) = 0;
};
} // namespace Detail

class SingleComponentEffect : public Detail::ComponentStateCalls,
                              public IAudioProcessor,
                              public Detail::ControllerStateCalls,
                              public IEditController2 {
public:
  SingleComponentEffect();
  // Releases the component handler and the host context if terminate did not.
  virtual ~SingleComponentEffect();
  SingleComponentEffect(const SingleComponentEffect&) = delete;
  SingleComponentEffect& operator=(const SingleComponentEffect&) = delete;

  // FUnknown, any thread. The last release destroys the object.
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  uint32 PLUGIN_API release() override;

  // IPluginBase, UI thread. A second initialize before terminate answers kResultFalse.
  tresult PLUGIN_API initialize(FUnknown* context) override;
  tresult PLUGIN_API terminate() override;

  // IComponent, UI thread.
  tresult PLUGIN_API getControllerClassId(TUID classId) override;
  tresult PLUGIN_API setIoMode(IoMode mode) override;
  int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
  tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
  tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
  tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
  tresult PLUGIN_API setActive(TBool state) override;

  // IAudioProcessor, UI thread while not processing; process on the audio thread.
  tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                        int32 numOuts) override;
  tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
  tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 PLUGIN_API getLatencySamples() override;
  tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
  tresult PLUGIN_API setProcessing(TBool state) override;
  tresult PLUGIN_API process(ProcessData& data) override;
  uint32 PLUGIN_API getTailSamples() override;

  // IEditController, UI thread.
  tresult PLUGIN_API setComponentState(IBStream* state) override;
  int32 PLUGIN_API getParameterCount() override;
  tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
  tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
  ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
  ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
  tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
  tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
  IPlugView* PLUGIN_API createView(FIDString name) override;

  // IEditController2, UI thread.
  tresult PLUGIN_API setKnobMode(int32 mode) override;
  tresult PLUGIN_API openHelp(TBool onlyCheck) override;
  tresult PLUGIN_API openAboutBox(TBool onlyCheck) override;

  bool isInitialized() const { return initialized; }
  FUnknown* getHostContext() const { return hostContext; }
  IComponentHandler* getComponentHandler() const { return componentHandler; }
  int32 getKnobMode() const { return knobMode; }
  const ProcessSetup& getProcessSetup() const { return processSetup; }

  // Edit gestures to the host's component handler; without a handler they do nothing.
  tresult beginEdit(ParamID id);
  tresult performEdit(ParamID id, ParamValue valueNormalized);
  tresult endEdit(ParamID id);

protected:
  tresult setComponentOwnState(IBStream* state) override;
  tresult getComponentOwnState(IBStream* state) override;
  tresult setControllerState(IBStream* state) override;
  tresult getControllerState(IBStream* state) override;

  AudioBus* addAudioInput(const char* name, SpeakerArrangement arr, BusType busType = kMain,
                          int32 flags = kDefaultActive);
  AudioBus* addAudioOutput(const char* name, SpeakerArrangement arr, BusType busType = kMain,
                           int32 flags = kDefaultActive);
  BusList* getBusList(MediaType type, BusDirection dir);
  void removeAudioBusses();
  void releaseHostObjects();

  BusList audioInputs{kInput};
  BusList audioOutputs{kOutput};
  ParameterContainer parameters;
  ProcessSetup processSetup{kRealtime, kSample32, 1024, 44100.0};

private:
  std::atomic<int32> refCount{1};
  bool initialized = false;
  FUnknown* hostContext = nullptr;
  IComponentHandler* componentHandler = nullptr;
  int32 knobMode = 0;
};

} // namespace Steinberg::Vst
