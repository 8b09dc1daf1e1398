/*
 * Stores the controls and relays value changes between host and plug-in. A host change is stored,
 * then passed to UpdateControlValueInAlgorithm; a plug-in change is stored, then reported through
 * the callbacks that SetUpForHost copied. Both find the control through GetControl, which turns an
 * unknown number into null.
 */
#include "platform/rtassdk/CEffectProcess.h"

#include <cstdio>

CEffectProcess::CEffectProcess()
{
  AddChunkDescription(kControlsStateChunkID, kControlsStateChunkName);
}

CEffectProcess::~CEffectProcess() = default;

void CEffectProcess::SetUpForHost(int32_t nInputs, int32_t nOutputs, int32_t sampleRate,
                                  const RtasHostCallbacks* host)
{
  mNumInputs = nInputs > 0 ? nInputs : 0;
  mNumOutputs = nOutputs > 0 ? nOutputs : 0;
  mSampleRate = sampleRate;
  // The callbacks are copied, so the caller's struct need not outlive this call. A null host
  // leaves a default set, hence the test before each callback is used.
  mHost = host ? *host : RtasHostCallbacks{};
}

int32_t CEffectProcess::IsControlAutomatable(int32_t controlIndex) const
{
  const CPluginControl* control = GetControl(controlIndex);
  return (control && control->IsAutomatable()) ? 1 : 0;
}

// The chunk requests below fail for every identifier, in line with the default GetNumChunks() of
// 0.
ComponentResult CEffectProcess::GetChunkID(int32_t, OSType*) const { return kRtasChunkRangeErr; }

// An unknown identifier still returns kRtasNoErr, so the result does not tell whether a name was
// written. A long name is cut to size - 1 characters plus the terminator.
ComponentResult CEffectProcess::GetChunkName(OSType chunkID, char* name, int32_t size) const
{
  for (const ChunkDescription& description : mChunkDescriptions) {
    if (description.id != chunkID) continue;
    if (name && size > 0) std::snprintf(name, static_cast<size_t>(size), "%s", description.name.c_str());
    break;
  }
  return kRtasNoErr;
}

ComponentResult CEffectProcess::GetChunkSize(OSType, int32_t*) const { return kRtasChunkRangeErr; }

ComponentResult CEffectProcess::GetChunk(OSType, void*) { return kRtasChunkRangeErr; }

ComponentResult CEffectProcess::SetChunk(OSType, const void*) { return kRtasChunkRangeErr; }

ComponentResult CEffectProcess::CompareChunk(OSType, const void*, uint8_t*) const { return kRtasChunkRangeErr; }

int32_t CEffectProcess::AddControl(std::unique_ptr<CPluginControl> control)
{
  if (!control) return 0;
  mControls.push_back(std::move(control));
  // The new count is also the new control's number: the first one added gets 1. So 0 can mean that
  // none was added.
  return NumControls();
}

CPluginControl* CEffectProcess::GetControl(int32_t controlIndex) const
{
  if (controlIndex < 1 || controlIndex > NumControls()) return nullptr;
  return mControls[static_cast<size_t>(controlIndex - 1)].get();
}

bool CEffectProcess::IsBypassed() const
{
  // The index starts at 0, which GetControl rejects, so a process without a bypass control counts
  // as not bypassed.
  const CPluginControl* bypass = GetControl(mMasterBypassControl);
  return bypass && bypass->GetDiscrete() != 0;
}

bool CEffectProcess::SetControlValueFromHost(int32_t controlIndex, double value)
{
  CPluginControl* control = GetControl(controlIndex);
  if (!control) return false;
  control->SetValue(value);
  UpdateControlValueInAlgorithm(controlIndex);
  return true;
}

bool CEffectProcess::SetControlValueFromPlugIn(int32_t controlIndex, double value)
{
  CPluginControl* control = GetControl(controlIndex);
  if (!control) return false;
  control->SetValue(value);
  // Sends the value read back from the control, not the argument. UpdateControlValueInAlgorithm is
  // not called on this path.
  if (mHost.controlValueChanged) mHost.controlValueChanged(mHost.context, controlIndex, control->GetValue());
  return true;
}

void CEffectProcess::TouchControl(int32_t controlIndex)
{
  if (GetControl(controlIndex) && mHost.touchControl) mHost.touchControl(mHost.context, controlIndex);
}

void CEffectProcess::ReleaseControl(int32_t controlIndex)
{
  if (GetControl(controlIndex) && mHost.releaseControl) mHost.releaseControl(mHost.context, controlIndex);
}

void CEffectProcess::AddChunkDescription(OSType chunkID, const char* name)
{
  mChunkDescriptions.push_back({chunkID, name ? name : ""});
}
