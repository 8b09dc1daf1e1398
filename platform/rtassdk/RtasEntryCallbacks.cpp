#include "platform/rtassdk/RtasEntryCallbacks.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/rtassdk/CDAEError.h"
#include "platform/rtassdk/CEffectProcessRTAS.h"
#include "platform/rtassdk/CEffectType.h"
#include "platform/rtassdk/CPlugInView.h"
#include "platform/rtassdk/CProcessGroup.h"
#include "platform/rtassdk/MaximumBlock.h"

// What the library keeps for one instance the host made.
struct RtasProcess {
  std::unique_ptr<CEffectProcess> process;
  CEffectProcessRTAS* rtas = nullptr;
  std::unique_ptr<CPlugInView> view;
};

namespace {
void CopyName(char (&dst)[kRtasMaxNameLen], const std::string& src)
{
  std::snprintf(dst, sizeof(dst), "%s", src.c_str());
}

int32_t CopyCapabilities(int32_t (&dst)[kRtasMaxCapabilities], const CapabilitySet& set)
{
  int32_t n = 0;
  for (int32_t capability : set.List()) {
    if (n == kRtasMaxCapabilities) break;
    dst[n++] = capability;
  }
  return n;
}

// Runs a request so that no exception reaches the host.
template <typename Body>
RtasResult Guarded(Body body)
{
  try {
    return body();
  } catch (const CDAEError& error) {
    return error.GetErrorCode();
  } catch (...) {
    return kRtasInitFailedErr;
  }
}

void CloseView(RtasProcess& p)
{
  if (!p.view) return;
  p.process->SetViewPort(nullptr);
  p.view.reset();
}

// Host thread that queries the module, while it is open.
RtasResult GroupInfo(RtasGroupInfo* info)
{
  const CProcessGroup* group = GetProcessGroup();
  if (!group) return kRtasNoGroupErr;
  if (!info) return kRtasParamErr;
  *info = RtasGroupInfo{};
  CopyName(info->makerName, group->GetManufacturerName());
  info->makerID = group->GetManufacturerID();
  CopyName(info->plugInName, group->GetPlugInName());
  info->version = group->GetVersion();
  info->numEffectTypes = group->NumEffectTypes();
  info->numCapabilities = CopyCapabilities(info->capabilities, group->GetCapabilities());
  return kRtasNoErr;
}

// Host thread that queries the module, while it is open.
int32_t GroupHasCapability(int32_t capability)
{
  const CProcessGroup* group = GetProcessGroup();
  return (group && group->HasCapability(capability)) ? 1 : 0;
}

// Host thread that queries the module, while it is open.
RtasResult EffectTypeInfo(int32_t typeIndex, RtasEffectTypeInfo* info)
{
  const CProcessGroup* group = GetProcessGroup();
  if (!group) return kRtasNoGroupErr;
  const CEffectType* type = group->GetEffectType(typeIndex);
  if (!type || !info) return kRtasParamErr;
  *info = RtasEffectTypeInfo{};
  info->typeID = type->GetTypeID();
  info->uniqueID = type->GetUniqueID();
  info->category = type->GetCategory();
  CopyName(info->name, type->GetName());
  info->generalSetting = type->GetGeneralSetting();
  info->inputStemFormat = type->GetInputStemFormat();
  info->outputStemFormat = type->GetOutputStemFormat();
  info->thirdStemValue = type->GetThirdStemValue();
  info->inputChannels = type->GetInputChannelCount();
  info->outputChannels = type->GetOutputChannelCount();
  info->numCapabilities = CopyCapabilities(info->capabilities, type->GetCapabilities());
  return kRtasNoErr;
}

// Host thread that queries the module, while it is open.
int32_t TypeHasCapability(int32_t typeIndex, int32_t capability)
{
  const CProcessGroup* group = GetProcessGroup();
  const CEffectType* type = group ? group->GetEffectType(typeIndex) : nullptr;
  return (type && type->HasCapability(capability)) ? 1 : 0;
}

// Host thread that creates instances, while the module is open.
RtasResult Instantiate(int32_t typeIndex, int32_t sampleRate, const RtasHostCallbacks* host, RtasProcessRef* out)
{
  if (out) *out = nullptr;
  const CProcessGroup* group = GetProcessGroup();
  if (!group) return kRtasNoGroupErr;
  const CEffectType* type = group->GetEffectType(typeIndex);
  if (!type || !out) return kRtasParamErr;
  try {
    auto record = std::make_unique<RtasProcess>();
    record->process.reset(type->CreateProcess());
    if (!record->process) return kRtasNoProcessErr;
    record->rtas = dynamic_cast<CEffectProcessRTAS*>(record->process.get());
    record->process->SetUpForHost(type->GetInputChannelCount(), type->GetOutputChannelCount(), sampleRate, host);
    record->process->EffectInit();
    *out = record.release();
    return kRtasNoErr;
  } catch (const CDAEError& error) {
    return error.GetErrorCode();
  } catch (...) {
    return kRtasNoProcessErr;
  }
}

// Host thread that removes instances; the process is not rendering.
RtasResult Destroy(RtasProcessRef p)
{
  if (!p) return kRtasParamErr;
  return Guarded([&] {
    std::unique_ptr<RtasProcess> record(p);
    CloseView(*record);
    record->process.reset();
    return kRtasNoErr;
  });
}

// Any host thread.
int32_t NumControls(RtasProcessRef p) { return p ? p->process->NumControls() : 0; }

// Any host thread.
RtasResult ControlInfo(RtasProcessRef p, int32_t controlIndex, RtasControlInfo* info)
{
  const CPluginControl* control = p ? p->process->GetControl(controlIndex) : nullptr;
  if (!control || !info) return kRtasParamErr;
  return Guarded([&] {
    *info = RtasControlInfo{};
    info->controlID = control->GetID();
    info->kind = control->Kind();
    CopyName(info->name, control->GetName());
    info->minValue = control->GetMin();
    info->maxValue = control->GetMax();
    info->step = control->GetStep();
    info->defaultValue = control->GetDefault();
    info->numTexts = control->NumTexts();
    return kRtasNoErr;
  });
}

// Any host thread.
RtasResult ControlText(RtasProcessRef p, int32_t controlIndex, int32_t entry, char* text, int32_t size)
{
  const CPluginControl* control = p ? p->process->GetControl(controlIndex) : nullptr;
  if (!control || !text || size <= 0 || entry < 0 || entry >= control->NumTexts()) return kRtasParamErr;
  return Guarded([&] {
    std::snprintf(text, static_cast<size_t>(size), "%s", control->GetText(entry).c_str());
    return kRtasNoErr;
  });
}

// Any host thread.
RtasResult GetControlValue(RtasProcessRef p, int32_t controlIndex, double* value)
{
  const CPluginControl* control = p ? p->process->GetControl(controlIndex) : nullptr;
  if (!control || !value) return kRtasParamErr;
  *value = control->GetValue();
  return kRtasNoErr;
}

// Host thread that automates or edits controls, once the instance is initialised.
RtasResult SetControlValue(RtasProcessRef p, int32_t controlIndex, double value)
{
  if (!p) return kRtasParamErr;
  return Guarded([&] { return p->process->SetControlValueFromHost(controlIndex, value) ? kRtasNoErr : kRtasParamErr; });
}

// Any host thread.
int32_t IsControlAutomatable(RtasProcessRef p, int32_t controlIndex)
{
  return p ? p->process->IsControlAutomatable(controlIndex) : 0;
}

// Host UI thread.
int32_t ControlUnderMouse(RtasProcessRef p) { return p ? p->process->GetControlUnderMouse() : 0; }

// Any host thread.
int32_t MasterBypassControl(RtasProcessRef p) { return p ? p->process->GetMasterBypassControlIndex() : 0; }

// Host audio thread, once the instance is initialised; at most the maximum block per call is
// expected, longer blocks are handled by the process.
RtasResult Render(RtasProcessRef p, const float* const* inputs, float* const* outputs, int32_t nFrames)
{
  if (!p) return kRtasParamErr;
  if (nFrames <= 0) return kRtasNoErr;
  return Guarded([&] {
    if (p->rtas) {
      p->rtas->RenderAudio(inputs, outputs, nFrames);
      return kRtasNoErr;
    }
    for (int32_t c = 0; outputs && c < p->process->GetNumOutputs(); ++c)
      if (outputs[c]) std::memset(outputs[c], 0, sizeof(float) * static_cast<size_t>(nFrames));
    return kRtasNoErr;
  });
}

// Any host thread.
int32_t MaximumBlock(RtasProcessRef p)
{
  if (!p) return 0;
  return p->rtas ? p->rtas->GetMaximumBlock() : kRtasFallbackMaximumBlock;
}

// Any host thread.
int32_t ChangeCounter(RtasProcessRef p) { return p ? p->process->GetChangeCounter() : 0; }

// Any host thread.
int32_t NumChunks(RtasProcessRef p) { return p ? p->process->GetNumChunks() : 0; }

// Any host thread.
RtasResult ChunkID(RtasProcessRef p, int32_t index, uint32_t* chunkID)
{
  if (!p || !chunkID) return kRtasParamErr;
  return Guarded([&] { return p->process->GetChunkID(index, chunkID); });
}

// Any host thread.
RtasResult ChunkName(RtasProcessRef p, uint32_t chunkID, char* name, int32_t size)
{
  if (!p) return kRtasParamErr;
  return Guarded([&] { return p->process->GetChunkName(chunkID, name, size); });
}

// Host thread that saves the instance's state.
RtasResult ChunkSize(RtasProcessRef p, uint32_t chunkID, int32_t* size)
{
  if (!p || !size) return kRtasParamErr;
  return Guarded([&] { return p->process->GetChunkSize(chunkID, size); });
}

// Host thread that saves the instance's state; the record holds at least ChunkSize bytes.
RtasResult GetChunk(RtasProcessRef p, uint32_t chunkID, void* record)
{
  if (!p || !record) return kRtasParamErr;
  return Guarded([&] { return p->process->GetChunk(chunkID, record); });
}

// Host thread that restores the instance's state; the record holds as many bytes as its size field says.
RtasResult SetChunk(RtasProcessRef p, uint32_t chunkID, const void* record)
{
  if (!p || !record) return kRtasParamErr;
  return Guarded([&] { return p->process->SetChunk(chunkID, record); });
}

// Host thread that compares saved state; the record holds as many bytes as its size field says.
RtasResult CompareChunk(RtasProcessRef p, uint32_t chunkID, const void* record, uint8_t* isEqual)
{
  if (!p || !record || !isEqual) return kRtasParamErr;
  return Guarded([&] { return p->process->CompareChunk(chunkID, record, isEqual); });
}

// Host UI thread; a view that is already open is closed first.
RtasResult OpenView(RtasProcessRef p, void* parentWindow, RtasViewInfo* info)
{
  if (!p) return kRtasParamErr;
  return Guarded([&] {
    CloseView(*p);
    std::unique_ptr<CPlugInView> view(p->process->CreateCustomPlugInView());
    if (!view) return kRtasParamErr;
    p->view = std::move(view);
    p->process->SetViewPort(parentWindow);
    if (info) {
      info->width = p->view->GetRect().Width();
      info->height = p->view->GetRect().Height();
      info->hasCustomView = p->view->NumChildren() > 0 ? 1 : 0;
    }
    return kRtasNoErr;
  });
}

// Host UI thread, while the view is open.
RtasResult DrawView(RtasProcessRef p)
{
  if (!p || !p->view) return kRtasParamErr;
  return Guarded([&] {
    p->view->Draw(p->view->GetRect());
    return kRtasNoErr;
  });
}

// Host UI thread.
RtasResult CloseViewRoutine(RtasProcessRef p)
{
  if (!p || !p->view) return kRtasParamErr;
  return Guarded([&] {
    CloseView(*p);
    return kRtasNoErr;
  });
}

template <typename Proc>
RtasRoutine AsRoutine(Proc proc)
{
  return reinterpret_cast<RtasRoutine>(proc);
}
} // namespace

RtasRoutine RtasGetRoutineDescriptor(int32_t selector)
{
  switch (selector) {
    case kRtasGroupInfo: return AsRoutine(&GroupInfo);
    case kRtasGroupHasCapability: return AsRoutine(&GroupHasCapability);
    case kRtasEffectTypeInfo: return AsRoutine(&EffectTypeInfo);
    case kRtasTypeHasCapability: return AsRoutine(&TypeHasCapability);
    case kRtasInstantiate: return AsRoutine(&Instantiate);
    case kRtasDestroy: return AsRoutine(&Destroy);
    case kRtasNumControls: return AsRoutine(&NumControls);
    case kRtasControlInfo: return AsRoutine(&ControlInfo);
    case kRtasControlText: return AsRoutine(&ControlText);
    case kRtasGetControlValue: return AsRoutine(&GetControlValue);
    case kRtasSetControlValue: return AsRoutine(&SetControlValue);
    case kRtasIsControlAutomatable: return AsRoutine(&IsControlAutomatable);
    case kRtasControlUnderMouse: return AsRoutine(&ControlUnderMouse);
    case kRtasMasterBypassControl: return AsRoutine(&MasterBypassControl);
    case kRtasRender: return AsRoutine(&Render);
    case kRtasMaximumBlock: return AsRoutine(&MaximumBlock);
    case kRtasChangeCounter: return AsRoutine(&ChangeCounter);
    case kRtasNumChunks: return AsRoutine(&NumChunks);
    case kRtasChunkID: return AsRoutine(&ChunkID);
    case kRtasChunkName: return AsRoutine(&ChunkName);
    case kRtasChunkSize: return AsRoutine(&ChunkSize);
    case kRtasGetChunk: return AsRoutine(&GetChunk);
    case kRtasSetChunk: return AsRoutine(&SetChunk);
    case kRtasCompareChunk: return AsRoutine(&CompareChunk);
    case kRtasOpenView: return AsRoutine(&OpenView);
    case kRtasDrawView: return AsRoutine(&DrawView);
    case kRtasCloseView: return AsRoutine(&CloseViewRoutine);
    default: return nullptr;
  }
}
