#pragma once
// The framework's VST2 layer: fills the effect record a VST 2.4 host drives and answers its
// dispatcher, process and parameter calls through the plug-in base.

#include <cstdint>

#include "platform/iplug/IPlugBase.h"
#include "platform/vst2sdk/VstEffect.h"
#include "platform/vst2sdk/VstEvents.h"
#include "platform/vst2sdk/VstSpeakers.h"

// Creation record of a VST2 instance: the host callback handed to the entry point.
struct IPlugInstanceInfo {
  audioMasterCallback mVSTHostCallback = nullptr;
};

class IPlugVST : public IPlugBase {
public:
  // Header of the program and bank chunks: 'pfft' and the chunk version.
  static constexpr uint32_t kChunkMagic = 0x70666674;
  static constexpr uint32_t kChunkVersion = 0x00010000;

  IPlugVST(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
           const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
           bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  ~IPlugVST() override;

  // Creating thread, before the host sees the instance: the record as the host finds it, its
  // editor flag following whether the plug-in attached an editor.
  AEffect* GetAEffect();
  audioMasterCallback GetHostCallback() const { return mHostCallback; }

  // UI thread, from the editor's gestures (mutex held by the caller or not): tell the host.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

private:
  // The instance behind a record, or null for a missing record or one without an object.
  static IPlugVST* FromEffect(AEffect* effect)
  {
    return effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
  }

  // Entry points the effect record names. Each one says where the host calls it from.
  static intptr_t VSTDispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt);
  static void VSTProcess(AEffect* effect, float** inputs, float** outputs, int32_t nFrames);
  static void VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, int32_t nFrames);
  static void VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, int32_t nFrames);
  static float VSTGetParameter(AEffect* effect, int32_t index);
  static void VSTSetParameter(AEffect* effect, int32_t index, float value);

  // The dispatcher's work, with the plug-in mutex held.
  intptr_t Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
  intptr_t DispatchVendorSpecific(int32_t index, intptr_t value, void* ptr, float opt);
  intptr_t StringToParameter(int32_t index, const char* text);
  intptr_t GetPinProperties(bool input, int32_t index, VstPinProperties* props) const;
  void SetSpeakerArrangement(const VstSpeakerArrangement* input, const VstSpeakerArrangement* output);
  void ProcessEvents(const VstEvents* events);
  void AskHostIdentity();

  // Program and bank chunks.
  intptr_t GetChunk(bool bank, void** data);
  intptr_t SetChunk(bool bank, const void* data, intptr_t size);

  intptr_t CallHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f);
  void SendMidiMsg(const VstMidiEvent& received);

  AEffect mAEffect{};
  audioMasterCallback mHostCallback;
  ERect mEditRect{};
  VstSpeakerArrangement mInputSpkrArr{};
  VstSpeakerArrangement mOutputSpkrArr{};
  ByteChunk mProgramChunk;
  ByteChunk mBankChunk;
  bool mHostIdentityAsked = false;
};
