/*
 * Turns each press into the value of the next frame, and sends a double click down the same path.
 */
#include "platform/igraphics/ISwitchControl.h"

ISwitchControl::ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                               IChannelBlend::EBlendMethod blendMethod)
  : IBitmapControl(plug, x, y, paramIdx, bitmap, blendMethod)
{
}

void ISwitchControl::OnMouseDown(int, int, const IMouseMod&)
{
  // With 3 frames the step is 0.5: 0, 0.5, 1, then 1.5 wraps to 0. A single frame takes 1.0, which
  // avoids dividing by zero.
  const double step = mBitmap.N > 1 ? 1.0 / static_cast<double>(mBitmap.N - 1) : 1.0;
  double value = GetValue() + step;
  // The margin keeps the last frame reachable despite rounding in the steps.
  if (value > 1.001) value = 0.0;
  SetValue(value);
  SetDirty();
}

void ISwitchControl::OnMouseDblClick(int x, int y, const IMouseMod& mod) { OnMouseDown(x, y, mod); }
