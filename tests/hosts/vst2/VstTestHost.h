#pragma once
// A small VST 2.4 host for tests: loads a plug-in module with dlopen as hosts do, creates
// instances through its entry points with a recording host callback, and drives each
// instance only through the function pointers of its effect record.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vst2sdk/VstEffect.h"
#include "platform/vst2sdk/VstEvents.h"

// One call the plug-in made into the host.
struct VstHostCall {
  AEffect* effect = nullptr;
  int32_t opcode = 0;
  int32_t index = 0;
  intptr_t value = 0;
  float opt = 0.f;
  // audioMasterProcessEvents: copies of the MIDI events handed over.
  std::vector<VstMidiEvent> midiEvents;
  // True when the call arrived while this host was inside one of the instance's dispatcher calls.
  bool duringDispatch = false;
};

// The host callback. audioMaster calls carry no host context, so the record is process-wide.
class RecordingHost {
public:
  static RecordingHost& Get();
  static intptr_t Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  void Clear();
  // Drops an instance's calls once it is closed: its address may come back for a new one.
  void Forget(const AEffect* effect);
  // Calls made by one instance, in order; opcode -1 keeps every opcode.
  std::vector<VstHostCall> CallsOf(const AEffect* effect, int32_t opcode = -1) const;
  // What the host answers to audioMasterGetProductString and audioMasterGetVendorVersion.
  void SetIdentity(const std::string& product, intptr_t vendorVersion);

private:
  intptr_t Record(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  mutable std::mutex mMutex;
  std::vector<VstHostCall> mCalls;
  std::string mProduct = "Orvek Test Host";
  intptr_t mVendorVersion = 4711;
};

// One instance, closed when the object goes unless Close() or Release() came first.
class VstHostedEffect {
public:
  explicit VstHostedEffect(AEffect* effect) : mEffect(effect) {}
  VstHostedEffect(VstHostedEffect&& other) noexcept : mEffect(other.Release()) {}
  VstHostedEffect& operator=(VstHostedEffect&&) = delete;
  ~VstHostedEffect() { Close(); }

  AEffect* Record() const { return mEffect; }
  explicit operator bool() const { return mEffect != nullptr; }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f);
  // Dispatches with a fresh text buffer for ptr and returns the text written there.
  std::string DispatchText(int32_t opcode, int32_t index = 0, intptr_t value = 0, float opt = 0.f,
                           intptr_t* result = nullptr);
  void Process(float** inputs, float** outputs, int32_t nFrames);
  void ProcessReplacing(float** inputs, float** outputs, int32_t nFrames);
  void ProcessDoubleReplacing(double** inputs, double** outputs, int32_t nFrames);
  float GetParameter(int32_t index);
  void SetParameter(int32_t index, float value);

  // Program or bank chunk (bank when index is 0) as bytes; empty when the call answered 0.
  std::vector<uint8_t> GetChunk(int32_t index);
  intptr_t SetChunk(int32_t index, const std::vector<uint8_t>& bytes);

  void Close();
  AEffect* Release();

private:
  AEffect* mEffect;
};

// A loaded plug-in module.
class VstPluginModule {
public:
  using PluginMainProc = AEffect* (*)(audioMasterCallback);
  using LegacyMainProc = intptr_t (*)(audioMasterCallback);

  explicit VstPluginModule(const std::string& path);
  ~VstPluginModule();
  VstPluginModule(const VstPluginModule&) = delete;
  VstPluginModule& operator=(const VstPluginModule&) = delete;

  // The module built by this tree (path from ORVEK_VST2_PLUGIN, else the build's own path).
  static VstPluginModule& Deliverable();

  bool IsLoaded() const { return mHandle != nullptr; }
  const std::string& Error() const { return mError; }
  PluginMainProc PluginMain() const { return mPluginMain; }
  LegacyMainProc LegacyMain() const { return mLegacyMain; }

  // A new instance from VSTPluginMain with the recording host (or the given callback).
  VstHostedEffect Create(audioMasterCallback callback = RecordingHost::Callback) const;
  // Create() followed by effOpen, as hosts do before anything else.
  VstHostedEffect CreateOpen(audioMasterCallback callback = RecordingHost::Callback) const;

private:
  void* mHandle = nullptr;
  std::string mError;
  PluginMainProc mPluginMain = nullptr;
  LegacyMainProc mLegacyMain = nullptr;
};
