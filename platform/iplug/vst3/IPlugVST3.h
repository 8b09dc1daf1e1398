#pragma once
// The framework's VST3 layer: one object that is the host's component, audio processor and
// edit controller at once. Host parameters are "Preset", "Bypass" and the plug-in's own,
// identified by their index; the saved state is the controller's: the parameter block
// followed by the host bypass flag.

#include <atomic>
#include <string>
#include <vector>

#include "platform/iplug/IPlugBase.h"
#include "platform/vst3sdk/framework/SingleComponentEffect.h"
#include "platform/vst3sdk/interfaces/IUnitInfo.h"

// Creation record of a VST3 instance: it carries nothing.
struct IPlugInstanceInfo {};

class IPlugVST3View;

class IPlugVST3 : public IPlugBase, public Steinberg::Vst::IUnitInfo, public Steinberg::Vst::SingleComponentEffect {
public:
  using tresult = Steinberg::tresult;
  using ParamID = Steinberg::Vst::ParamID;
  using ParamValue = Steinberg::Vst::ParamValue;

  static constexpr ParamID kPresetParamId = static_cast<ParamID>(MakeFourCC("prst"));
  static constexpr ParamID kBypassParamId = static_cast<ParamID>(MakeFourCC("bpas"));
  static constexpr Steinberg::Vst::ProgramListID kPresetListId = static_cast<int32_t>(kPresetParamId);

  IPlugVST3(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
       const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
       bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  ~IPlugVST3() override;

  // FUnknown, any thread: one reference count for every interface of the object.
  tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // IPluginBase, UI thread, before (initialize) and after (terminate) processing.
  tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
  tresult PLUGIN_API terminate() override;

  // IComponent, UI thread; waits for a block in progress.
  tresult PLUGIN_API setActive(Steinberg::TBool state) override;

  // IAudioProcessor, UI thread while not processing.
  tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                        Steinberg::Vst::SpeakerArrangement* outputs, Steinberg::int32 numOuts) override;
  tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  // Audio thread, any thread the host picks; holds the plug-in mutex for the whole block.
  tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;

  // IEditController, UI thread; the value calls take no lock (values are atomic).
  tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                           Steinberg::String128 string) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
  ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
  tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  // IUnitInfo, UI thread.
  Steinberg::int32 PLUGIN_API getUnitCount() override;
  tresult PLUGIN_API getUnitInfo(Steinberg::int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
  Steinberg::int32 PLUGIN_API getProgramListCount() override;
  tresult PLUGIN_API getProgramListInfo(Steinberg::int32 listIndex, Steinberg::Vst::ProgramListInfo& info) override;
  tresult PLUGIN_API getProgramName(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                    Steinberg::String128 name) override;
  tresult PLUGIN_API getProgramInfo(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                    Steinberg::CString attributeId, Steinberg::String128 attributeValue) override;
  tresult PLUGIN_API hasProgramPitchNames(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex) override;
  tresult PLUGIN_API getProgramPitchName(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                         Steinberg::int16 midiPitch, Steinberg::String128 name) override;
  Steinberg::Vst::UnitID PLUGIN_API getSelectedUnit() override;
  tresult PLUGIN_API selectUnit(Steinberg::Vst::UnitID unitId) override;
  tresult PLUGIN_API getUnitByBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                  Steinberg::int32 busIndex, Steinberg::int32 channel,
                                  Steinberg::Vst::UnitID& unitId) override;
  tresult PLUGIN_API setUnitProgramData(Steinberg::int32 listOrUnitId, Steinberg::int32 programIndex,
                                        Steinberg::IBStream* data) override;

  // The editor's edits go to the host's component handler; UI thread.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  bool IsHostBypassed() const { return mHostBypass.load(std::memory_order_relaxed); }

protected:
  // The controller's state, any thread, under the plug-in mutex.
  tresult getControllerState(Steinberg::IBStream* stream) override;
  tresult setControllerState(Steinberg::IBStream* stream) override;

private:
  friend class IPlugVST3View;

  IParam* ParamForId(ParamID id);
  Steinberg::Vst::UnitID UnitForGroup(const char* group);
  void ReadHostName(Steinberg::FUnknown* context);
  void AddBuses();
  void AddHostParameters();
  tresult ProcessLocked(Steinberg::Vst::ProcessData& data);
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
  void ApplyHostParameterChange(ParamID id, ParamValue value);
  void ConnectInputs(const Steinberg::Vst::ProcessData& data);
  void ConnectOutputs(Steinberg::Vst::ProcessData& data);
  void AddView(IPlugVST3View* view);
  void RemoveView(IPlugVST3View* view);

  std::atomic<bool> mHostBypass{false};
  Steinberg::Vst::ProcessContext mProcessContext{};
  bool mHasProcessContext = false;
  // Host buffers of the current block per core channel, sized once so processing allocates nothing.
  std::vector<const float*> mHostInputs32;
  std::vector<float*> mHostOutputs32;
  std::vector<const double*> mHostInputs64;
  std::vector<double*> mHostOutputs64;
  // Names of the units after the root unit; unit i + 1 is mUnitNames[i].
  std::vector<std::string> mUnitNames;
  std::vector<IPlugVST3View*> mViews;
};
