// The VST2 dispatcher: one answer per opcode, all under the plug-in mutex.

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/igraphics/IGraphics.h"
#include "platform/igraphics/x11/IGraphicsX11.h"
#include "platform/iplug/vst2/IPlugVST.h"
#include "platform/iplug/vst2/VstText.h"
#include "platform/vst2sdk/VstOpcodes.h"

namespace {
// Cockos extension answers: effVendorSpecific and effCanDo.
constexpr intptr_t kCockosVendorAnswer = 0xBEEF;
constexpr intptr_t kCockosCanDoAnswer = 0xBEEF0000;
// effVendorSpecific indexes: the display text of a normalised value of parameter `value`,
// and whether parameter `value` is a switch rather than continuous.
constexpr int32_t kVendorGetParamDisplay = effGetParamDisplay;
constexpr int32_t kVendorParamIsSwitch = effGetParamName;

bool FitsInt(intptr_t v)
{
  return v >= INT_MIN && v <= INT_MAX;
}

// The decimal number a text begins with, whatever the host process's locale: leading blanks
// skipped, the number ends where it can no longer continue, no number gives 0.
double ParseDecimal(const std::string& text)
{
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  if (p < end && *p == '+') ++p;
  double value = 0.0;
  if (std::from_chars(p, end, value).ec != std::errc()) return 0.0;
  return value;
}

char* Text(void* ptr)
{
  return static_cast<char*>(ptr);
}
} // namespace

intptr_t IPlugVST::VSTDispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt)
{
  // Host UI or audio thread, from creation until effClose; the mutex is held throughout.
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return 0;
  try {
    std::unique_lock<Mutex> lock(plug->GetMutex());
    if (opcode == effClose) {
      // The mutex lives in the object: let go of it before the object goes.
      lock.unlock();
      delete plug;
      return 0;
    }
    return plug->Dispatch(opcode, index, value, ptr, opt);
  } catch (...) {
    return 0;
  }
}

intptr_t IPlugVST::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  switch (opcode) {
  case effOpen:
    AskHostIdentity();
    ApplyAllParameterChanges();
    return 0;

  case effSetProgram:
    ModifyCurrentPreset();
    if (FitsInt(value)) RestorePreset(static_cast<int>(value));
    return 0;
  case effGetProgram:
    return GetCurrentPresetIdx();
  case effSetProgramName:
    if (ptr) ModifyCurrentPreset(VstText::ReadFromHost(Text(ptr)).c_str());
    return 0;
  case effGetProgramName:
    VstText::CopyToHost(Text(ptr), GetPresetName(GetCurrentPresetIdx()), kVstMaxProgNameLen);
    return 0;
  case effGetProgramNameIndexed: {
    if (!ptr) return 0;
    const char* name = GetPresetName(index);
    VstText::CopyToHost(Text(ptr), name, kVstMaxProgNameLen);
    return *name ? 1 : 0;
  }

  case effGetParamLabel:
  case effGetParamDisplay:
  case effGetParamName: {
    const IParam* param = GetParam(index);
    if (!param || !ptr) return 0;
    if (opcode == effGetParamLabel) VstText::CopyToHost(Text(ptr), param->GetLabelForHost(), VstText::kParamTextSize);
    else if (opcode == effGetParamDisplay) VstText::CopyToHost(Text(ptr), param->GetDisplayForHost(), VstText::kParamTextSize);
    else VstText::CopyToHost(Text(ptr), param->GetNameForHost(), VstText::kParamTextSize);
    return 0;
  }
  case effCanBeAutomated:
    return 1;
  case effString2Parameter:
    return StringToParameter(index, Text(ptr));

  case effSetSampleRate:
    // A rate that is not a positive number would leave the filters undefined.
    if (std::isfinite(opt) && opt > 0.f) {
      SetSampleRate(opt);
      ResetForSampleRate();
    }
    return 0;
  case effSetBlockSize:
    if (value >= 1 && value <= INT_MAX) {
      SetBlockSize(static_cast<int>(value));
      ResetForSampleRate();
    }
    return 0;
  case effMainsChanged:
    if (value == 0) ResetForSampleRate();
    return 0;

  case effEditGetRect:
    if (!HasEditor() || !ptr) return 0;
    *static_cast<ERect**>(ptr) = &mEditRect;
    return 1;
  case effEditOpen:
    // UI thread. Without a parent window there is nothing to open the editor in.
    return (ptr && GetGUI() && GetGUI()->OpenWindow(ptr)) ? 1 : 0;
  case effEditClose:
    if (!HasEditor()) return 0;
    GetGUI()->CloseWindow();
    return 1;
  case effEditIdle:
    // UI thread, while the editor is open: pending X events, and a tick once 40 ms have passed.
    if (IGraphicsX11* x11 = GetIGraphicsX11(GetGUI())) x11->Idle();
    return 0;

  case effIdentify:
    return kEffectIdentify;
  case effGetChunk:
    return GetChunk(index == 0, static_cast<void**>(ptr));
  case effSetChunk:
    return SetChunk(index == 0, ptr, value);
  case effProcessEvents:
    ProcessEvents(static_cast<const VstEvents*>(ptr));
    return 1;

  case effGetInputProperties:
  case effGetOutputProperties:
    return GetPinProperties(opcode == effGetInputProperties, index, static_cast<VstPinProperties*>(ptr));
  case effSetSpeakerArrangement:
    SetSpeakerArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value),
                          static_cast<const VstSpeakerArrangement*>(ptr));
    return 1;
  case effGetSpeakerArrangement:
    if (value) *reinterpret_cast<VstSpeakerArrangement**>(value) = &mInputSpkrArr;
    if (ptr) *static_cast<VstSpeakerArrangement**>(ptr) = &mOutputSpkrArr;
    return 1;
  case effGetPlugCategory:
    return IsInst() ? kPlugCategSynth : kPlugCategEffect;
  case effProcessVarIo:
    return 0;

  case effGetEffectName:
    if (!ptr) return 0;
    VstText::CopyToHost(Text(ptr), GetEffectName(), kVstMaxEffectNameLen);
    return 1;
  case effGetVendorString:
    if (!ptr) return 0;
    VstText::CopyToHost(Text(ptr), GetMfrName(), kVstMaxVendorStrLen);
    return 1;
  case effGetProductString:
    if (!ptr) return 0;
    VstText::CopyToHost(Text(ptr), GetProductName(), kVstMaxProductStrLen);
    return 1;
  case effVendorSpecific:
    return DispatchVendorSpecific(index, value, ptr, opt);
  case effCanDo: {
    const char* text = Text(ptr);
    if (!text) return 0;
    if (std::strcmp(text, "receiveVstTimeInfo") == 0) return 1;
    if (std::strcmp(text, "hasCockosExtensions") == 0 || std::strcmp(text, "hasCockosViewAsConfig") == 0)
      return kCockosCanDoAnswer;
    return 0;
  }
  case effGetVstVersion:
    return kVstVersion;
  case effGetMidiKeyName:
    // The plug-in names no keys.
    return 0;

  default:
    return 0;
  }
}

intptr_t IPlugVST::DispatchVendorSpecific(int32_t index, intptr_t value, void* ptr, float opt)
{
  const IParam* param = (value >= 0 && value < NParams()) ? GetParam(static_cast<int>(value)) : nullptr;
  if (index == kVendorGetParamDisplay) {
    if (!ptr) return 0;
    if (param) VstText::CopyToHost(Text(ptr), param->GetDisplayForHost(opt, true), VstText::kParamTextSize);
    return kCockosVendorAnswer;
  }
  if (index == kVendorParamIsSwitch) return (param && param->Type() != IParam::kTypeDouble) ? kCockosVendorAnswer : 0;
  return 0;
}

intptr_t IPlugVST::StringToParameter(int32_t index, const char* text)
{
  IParam* param = GetParam(index);
  if (!param) return 0;
  if (!text) return 1;
  const std::string entered = VstText::ReadFromHost(text);
  double value = 0.0;
  if (param->NDisplayTexts() > 0) {
    int key = 0;
    if (!param->MapDisplayText(entered.c_str(), &key)) return 0;
    value = key;
  } else {
    value = ParseDecimal(entered);
  }
  // "nan" names no value in the range.
  if (std::isnan(value)) return 1;
  if (IGraphics* gui = GetGUI()) gui->SetParameterFromPlug(index, value, false);
  param->Set(value);
  ApplyParameterChange(index);
  return 1;
}

intptr_t IPlugVST::GetPinProperties(bool input, int32_t index, VstPinProperties* props) const
{
  const int nChannels = input ? NInChannels() : NOutChannels();
  if (index < 0 || index >= nChannels || !props) return 0;
  std::snprintf(props->label, sizeof props->label, "%s %d", input ? "Input" : "Output", index + 1);
  props->flags = kVstPinIsActive;
  // Even channels pair with the next one.
  if (index % 2 == 0 && index < nChannels - 1) props->flags |= kVstPinIsStereo;
  return 1;
}

void IPlugVST::SetSpeakerArrangement(const VstSpeakerArrangement* input, const VstSpeakerArrangement* output)
{
  if (input) {
    const int n = std::clamp(input->numChannels, 0, NInChannels());
    SetInputChannelConnections(0, n, true);
    SetInputChannelConnections(n, NInChannels() - n, false);
  }
  if (output) {
    const int n = std::clamp(output->numChannels, 0, NOutChannels());
    SetOutputChannelConnections(0, n, true);
    SetOutputChannelConnections(n, NOutChannels() - n, false);
  }
}
