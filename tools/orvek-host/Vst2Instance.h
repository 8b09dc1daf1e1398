#pragma once
// One VST 2.4 effect, driven the way a DAW drives it: the entry point with the host
// callback, the dispatcher, the process calls, setParameter and the state chunks (or, for an
// effect without chunks, its parameter values, as hosts save those).

#include <memory>
#include <string>
#include <vector>

#include "platform/vst2sdk/VstEffect.h"
#include "platform/vst2sdk/VstSpeakers.h"
#include "tools/orvek-host/PluginHost.h"
#include "tools/orvek-host/SharedLibrary.h"

using Vst2EntryProc = AEffect* (*)(audioMasterCallback);

class Vst2Instance final : public PluginInstance {
public:
  // Throws HostError when the entry point gives no valid effect.
  Vst2Instance(std::shared_ptr<SharedLibrary> library, Vst2EntryProc entry);
  ~Vst2Instance() override;

  std::string Description() override;
  std::vector<ParameterInfo> Parameters() override;
  bool SetParameterFromText(const ParameterInfo& param, const std::string& text, bool isNumber,
                            double number) override;
  void Start(const ProcessSetup& setup) override;
  void Process(const double* const* inputs, double* const* outputs, int nFrames) override;
  void Stop() override;
  PluginState SaveState() override;
  void LoadState(const PluginState& state) override;

  // The host callback every effect of this host gets; the effect calls it on the tool's one
  // thread, from inside the entry point or a dispatcher or process call. Never throws.
  static intptr_t HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

private:
  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
  std::string DispatchText(int32_t opcode, int32_t index);
  // The display text the effect gives for a normalised value without changing it; false when
  // the effect lacks that extension.
  bool DisplayForNormalized(int32_t index, float normalized, std::string& text);

  std::shared_ptr<SharedLibrary> mLibrary;
  AEffect* mEffect = nullptr;
  bool mHasDisplayExtension = false;

  ProcessSetup mSetup;
  bool mStarted = false;
  VstSpeakerArrangement mInputArrangement{};
  VstSpeakerArrangement mOutputArrangement{};
  std::vector<std::vector<float>> mBuffers32;  // inputs, then outputs
  std::vector<std::vector<double>> mBuffers64;
  std::vector<float*> mPointers32;
  std::vector<double*> mPointers64;
};
