#pragma once
// One VST3 plug-in object, driven the way a DAW drives it: component and audio processor,
// edit controller (the same object or a separate one), parameter changes delivered with the
// blocks, state through the format's state calls.

#include <memory>
#include <string>
#include <vector>

#include "platform/vst3sdk/interfaces/IAudioProcessor.h"
#include "platform/vst3sdk/interfaces/IComponent.h"
#include "platform/vst3sdk/interfaces/IConnectionPoint.h"
#include "platform/vst3sdk/interfaces/IEditController.h"
#include "platform/vst3sdk/interfaces/IPluginFactory.h"
#include "tools/orvek-host/PluginHost.h"
#include "tools/orvek-host/SharedLibrary.h"
#include "tools/orvek-host/Vst3HostObjects.h"

// The loaded module: library, factory and the audio class found in it. Gone with the last
// instance, releasing the factory and calling ModuleExit before the library closes.
struct Vst3Library {
  std::shared_ptr<SharedLibrary> library;
  bool (*moduleExit)() = nullptr;
  Steinberg::IPluginFactory* factory = nullptr;
  Steinberg::TUID classId = {};
  std::string className;
  std::string vendor;
  std::string version;

  Vst3Library() = default;
  Vst3Library(const Vst3Library&) = delete;
  Vst3Library& operator=(const Vst3Library&) = delete;
  ~Vst3Library();
};

class Vst3Instance final : public PluginInstance {
public:
  // Throws HostError when the plug-in makes no instance or does not initialise.
  explicit Vst3Instance(std::shared_ptr<Vst3Library> library);
  ~Vst3Instance() override;

  std::string Description() override;
  std::vector<ParameterInfo> Parameters() override;
  bool SetParameterFromText(const ParameterInfo& param, const std::string& text, bool isNumber,
                            double number) override;
  void Start(const ProcessSetup& setup) override;
  void Process(const double* const* inputs, double* const* outputs, int nFrames) override;
  void Stop() override;
  PluginState SaveState() override;
  void LoadState(const PluginState& state) override;

private:
  void Create();
  void ReleaseAll();
  // Hands parameter changes not yet delivered to the processor with a block of silence.
  void FlushParameterChanges();
  std::string ParameterText(Steinberg::Vst::ParamID id, double normalized, bool& ok);

  std::shared_ptr<Vst3Library> mLibrary;
  Vst3Host::HostApplication mHostApplication;
  Vst3Host::ComponentHandler mComponentHandler;
  Vst3Host::ParameterChanges mChanges{256};
  Steinberg::Vst::IComponent* mComponent = nullptr;
  Steinberg::Vst::IAudioProcessor* mProcessor = nullptr;
  Steinberg::Vst::IEditController* mController = nullptr;
  bool mSeparateController = false;
  bool mComponentInitialized = false;
  bool mControllerInitialized = false;
  Steinberg::Vst::IConnectionPoint* mComponentConnection = nullptr;
  Steinberg::Vst::IConnectionPoint* mControllerConnection = nullptr;

  ProcessSetup mSetup;
  bool mHasSetup = false;
  bool mStarted = false;
  std::vector<std::vector<float>> mBuffers32;   // inputs, then outputs
  std::vector<std::vector<double>> mBuffers64;
  std::vector<float*> mPointers32;
  std::vector<double*> mPointers64;
};
