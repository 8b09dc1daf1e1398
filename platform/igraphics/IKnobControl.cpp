/*
 * Turns drags and wheel notches into changes of the control's value, in finer steps while Shift or
 * Ctrl is down.
 */
#include "platform/igraphics/IKnobControl.h"

IKnobControl::IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, EDirection direction, double gearing)
  : IControl(plug, rect, paramIdx), mDirection(direction), mGearing(gearing)
{
  mDisablePrompt = false;
}

void IKnobControl::OnMouseDrag(int, int, int dX, int dY, const IMouseMod& mod)
{
  double gearing = mGearing;
  if (mod.S || mod.C) gearing *= kFineGearingFactor;
  // The vertical span is top minus bottom, hence negative, so dragging up raises the value: height
  // 48, dY -12 and gearing 4 give -12 / -48 / 4 = 0.0625.
  const int span = mDirection == kVertical ? mRECT.T - mRECT.B : mRECT.R - mRECT.L;
  const int delta = mDirection == kVertical ? dY : dX;
  // A knob without extent (or gearing) cannot be turned; dividing would give inf or NaN.
  if (span != 0 && gearing != 0.0) AddToValue(static_cast<double>(delta) / static_cast<double>(span) / gearing);
  SetDirty();
}

void IKnobControl::OnMouseWheel(int, int, const IMouseMod& mod, int notches)
{
  AddToValue(((mod.C || mod.S) ? kFineWheelStep : kWheelStep) * notches);
  SetDirty();
}
