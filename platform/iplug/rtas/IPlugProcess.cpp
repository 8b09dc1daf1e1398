/*
 * Builds the host controls from the plug-in's parameters and carries values, edits and the editor
 * view between the two. The bypass control is added first and the parameters follow in order,
 * which is what makes the index arithmetic of IPlugRTAS hold. Host changes are written to the
 * parameter under the plug-in's mutex, while editor edits go out through the control. The editor
 * wrapper is made at the first view request and reused for later ones.
 */
#include "platform/iplug/rtas/IPlugProcess.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/iplug/rtas/IPlugDigiView.h"
#include "platform/rtassdk/CCustomView.h"
#include "platform/rtassdk/CNoResourceView.h"
#include "platform/rtassdk/CPluginControl_Discrete.h"
#include "platform/rtassdk/CPluginControl_Linear.h"
#include "platform/rtassdk/CPluginControl_List.h"
#include "platform/rtassdk/CPluginControl_OnOff.h"
#include "platform/rtassdk/CProcessGroup.h"
#include "platform/rtassdk/CViewBuilder.h"
#include "platform/rtassdk/HostLibraries.h"

namespace {
// Drops the fraction and stops at the 32-bit limits: 2.9 gives 2, -2.9 gives -2 and 3e9 gives
// 2147483647. NaN is handled first because clamp lets it through and converting it to an integer
// is undefined.
int32_t Truncated(double v)
{
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}
} // namespace

IPlugProcess::IPlugProcess(OSType uniqueID) : mUniqueID(uniqueID), mModule(GetPluginModuleHandle())
{
  mPlug.reset(CreatePluginInstance());
}

IPlugProcess::~IPlugProcess()
{
  // The wrapper closes its window through the graphics object it got from the plug-in, so it has
  // to go while mPlug still exists.
  mCustomUI.reset();
  mView = nullptr;
  {
    const HostLibrary dae(RTAS_DAE_LIBRARY);
    if (const auto release = dae.LookUp<RtasReleaseDirectMidiClientProc>(RTAS_DAE_RELEASE_DIRECT_MIDI))
      release(mDirectMidiClient);
  }
  // Cleared before deletion, so an edit reported while the plug-in is being destroyed finds no
  // process to call.
  if (mPlug) mPlug->SetProcess(nullptr);
  mPlug.reset();
}

std::unique_ptr<CPluginControl> IPlugProcess::MakeControl(int paramIdx) const
{
  const IParam* param = mPlug->GetParam(paramIdx);
  // Parameter 3, for example, gets 0x206C6423.
  const OSType id = kParamIDBase + static_cast<OSType>(paramIdx);
  const char* name = param->GetNameForHost();
  const bool automatable = param->GetCanAutomate();
  // A Boolean with display texts becomes a list with one entry per text, and one without becomes a
  // whole-number range. Every other type becomes a linear control in the parameter's own unit.
  if (param->Type() == IParam::kTypeBool) {
    if (param->NDisplayTexts() > 0) {
      std::vector<std::string> texts;
      for (int i = 0; i < param->NDisplayTexts(); ++i) {
        int key = 0;
        const char* text = "";
        param->GetDisplayTextAtIdx(i, &key, &text);
        // A null text still takes an entry, so the texts after it keep their positions.
        texts.emplace_back(text ? text : "");
      }
      return std::make_unique<CPluginControl_List>(id, name, std::move(texts), Truncated(param->Default()),
                                                   automatable);
    }
    return std::make_unique<CPluginControl_Discrete>(id, name, Truncated(param->Min()), Truncated(param->Max()),
                                                     Truncated(param->Default()), automatable);
  }
  return std::make_unique<CPluginControl_Linear>(id, name, param->Min(), param->Max(), param->Step(),
                                                 param->Default(), automatable);
}

void IPlugProcess::EffectInit()
{
  // Existing controls mean an earlier call has done the work; adding them again would shift the
  // numbering.
  if (!mPlug || NumControls() > 0) return;
  const int32_t bypass = AddControl(std::make_unique<CPluginControl_OnOff>(kMasterBypassID, kMasterBypassName, false, true));
  DefineMasterBypassControlIndex(bypass);
  for (int i = 0; i < mPlug->NParams(); ++i) AddControl(MakeControl(i));
  ConnectChannels();
  // The sample rate and connections are in place before the reset, so the reset runs with the
  // host's values.
  mPlug->SetSampleRate(static_cast<double>(GetSampleRate()));
  mPlug->ResetForSampleRate();
}

void IPlugProcess::ConnectChannels()
{
  const int nIn = GetNumInputs();
  const int nOut = GetNumOutputs();
  // With one host input and a two-channel plug-in, channel 0 is connected and channel 1
  // disconnected.
  mPlug->SetInputChannelConnections(0, nIn, true);
  mPlug->SetInputChannelConnections(nIn, mPlug->NInChannels() - nIn, false);
  mPlug->SetOutputChannelConnections(0, nOut, true);
  mPlug->SetOutputChannelConnections(nOut, mPlug->NOutChannels() - nOut, false);
}

void IPlugProcess::UpdateControlValueInAlgorithm(int32_t controlIndex)
{
  // Bypass has no parameter behind it: control 1 would map to index -1.
  if (!mPlug || controlIndex == GetMasterBypassControlIndex()) return;
  const CPluginControl* control = GetControl(controlIndex);
  const int paramIdx = IPlugRTAS::ParamOfControl(controlIndex);
  IParam* param = mPlug->GetParam(paramIdx);
  if (!control || !param) return;
  const double value = control->IsContinuous() ? control->GetValue() : static_cast<double>(control->GetDiscrete());
  // Held over the editor update, the store and the follow-up, so other holders of the mutex never
  // see a half-made change.
  IPlugBase::Lock lock(mPlug->GetMutex());
  if (IGraphics* gui = mPlug->GetGUI()) gui->SetParameterFromPlug(paramIdx, value, false);
  // The control's value is in the parameter's own unit, so it is stored with Set and not
  // SetNormalized. The store comes before ApplyParameterChange, which is given only the index.
  param->Set(value);
  mPlug->ApplyParameterChange(paramIdx);
}

int32_t IPlugProcess::IsControlAutomatable(int32_t controlIndex) const
{
  if (!mPlug || !GetControl(controlIndex)) return 0;
  if (controlIndex == GetMasterBypassControlIndex()) return 1;
  const IParam* param = mPlug->GetParam(IPlugRTAS::ParamOfControl(controlIndex));
  return (param && param->GetCanAutomate()) ? 1 : 0;
}

int32_t IPlugProcess::GetControlUnderMouse()
{
  if (!mPlug) return 0;
  // Taking the record uses it up, and an index that names no parameter is answered with 0, meaning
  // no control.
  const int paramIdx = mPlug->TakeParamUnderMouse();
  return mPlug->GetParam(paramIdx) ? IPlugRTAS::ControlOfParam(paramIdx) : 0;
}

void IPlugProcess::BeginHostControlEdit(int controlIndex) { TouchControl(controlIndex); }

void IPlugProcess::EndHostControlEdit(int controlIndex) { ReleaseControl(controlIndex); }

void IPlugProcess::SetHostControlValue(int controlIndex, double value)
{
  const CPluginControl* control = GetControl(controlIndex);
  if (!control) return;
  // A discrete control handed 1.7 receives 1.
  SetControlValueFromPlugIn(controlIndex, control->IsContinuous() ? value : static_cast<double>(Truncated(value)));
}

CPlugInView* IPlugProcess::CreateCustomPlugInView()
{
  if (!mPlug || !mPlug->GetGUI()) return nullptr;
  // Owns the container until release, so an exception during the build frees it.
  std::unique_ptr<CNoResourceView> container;
  try {
    if (!mCustomUI) mCustomUI = std::make_unique<IPlugCustomUI>(mPlug->GetGUI());
    const ViewRect rect = mCustomUI->GetRect();
    container = std::make_unique<CNoResourceView>(rect.Width(), rect.Height());
    CPlugInView* view = BuildCustomView(GetProcessGroup(), *container, 0, 0, rect.Width(), rect.Height(),
                                        IPlugDigiView::kDescription);
    // Only a custom view can take the editor; with any other result the container still goes to
    // the host, without an editor.
    if (auto* custom = dynamic_cast<CCustomView*>(view)) {
      custom->AttachEditor(mCustomUI.get());
      mView = view;
    }
    return container.release();
  } catch (...) {
    // With the wrapper gone, SetViewPort does nothing until a later request makes a new one.
    mCustomUI.reset();
    return nullptr;
  }
}

void IPlugProcess::SetViewPort(void* window)
{
  if (!mCustomUI) return;
  if (window)
    mCustomUI->Open(window);
  else
    mCustomUI->Close();
}
