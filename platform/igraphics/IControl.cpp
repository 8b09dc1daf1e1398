/*
 * Keeps a control's normalised value in step with its parameter in both directions. Mouse and
 * typed input change the value and then call SetDirty, which limits it and pushes it to the
 * plug-in. Values coming from the plug-in pass false there, so they are not sent back.
 */
#include "platform/igraphics/IControl.h"

#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/IPlugBase.h"

IControl::IControl(IPlugBase* plug, const IRECT& rect, int paramIdx, IChannelBlend blend)
  : mPlug(plug), mRECT(rect), mTargetRECT(rect), mParamIdx(paramIdx), mBlend(blend)
{
}

void IControl::OnMouseDown(int, int, const IMouseMod& mod)
{
  const double defaultValue = GetDefaultValue();
  // The default is negative until SetValueFromPlug first runs, so before that Ctrl has nothing to
  // restore.
  if (mod.C && defaultValue >= 0.0) {
    SetValue(defaultValue);
    SetDirty();
  }
}

void IControl::OnMouseUp(int, int, const IMouseMod&) {}

void IControl::OnMouseDrag(int, int, int, int, const IMouseMod&) {}

void IControl::OnMouseDblClick(int, int, const IMouseMod&) { PromptUserInput(); }

void IControl::OnMouseWheel(int, int, const IMouseMod&, int notches)
{
  AddToValue(0.01 * notches);
  SetDirty();
}

bool IControl::OnKeyDown(int, int, int) { return false; }

void IControl::Draw(IGraphics&) {}

void IControl::SetValueFromPlug(double value)
{
  // The first value is taken even if it equals the current one, since it must also fill the
  // default.
  if (GetDefaultValue() < 0.0) {
    mDefaultValue.store(value, std::memory_order_relaxed);
    SetValue(value);
    SetDirty(false);
  } else if (GetValue() != value) {
    SetValue(value);
    SetDirty(false);
  }
}

void IControl::SetValueFromUserInput(double value)
{
  if (GetValue() != value) {
    SetValue(value);
    SetDirty();
  }
}

void IControl::SetDirty(bool pushParamToPlug)
{
  double value = GetValue();
  // A NaN compares false both ways; it would otherwise survive the limits.
  if (!(value >= 0.0)) value = 0.0;
  if (value > 1.0) value = 1.0;
  // Stored before the push so both sides agree: 0.995 plus one wheel notch is 1.005, and both get
  // 1.
  SetValue(value);
  mDirty.store(true, std::memory_order_relaxed);
  if (pushParamToPlug && mPlug && mParamIdx >= 0) mPlug->SetParameterFromGUI(mParamIdx, value);
}

void IControl::Hide(bool hide)
{
  mHide = hide;
  SetDirty(false);
}

void IControl::GrayOut(bool gray)
{
  mGrayed = gray;
  SetDirty(false);
}

void IControl::PromptUserInput()
{
  if (mGraphics && mParamIdx >= 0 && !mDisablePrompt) mGraphics->PromptUserInput(this);
}
