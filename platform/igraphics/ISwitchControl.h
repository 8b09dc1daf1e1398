#pragma once
// A bitmap control that steps through its frames on every press, wrapping to the first.

#include "platform/igraphics/IBitmapControl.h"

class ISwitchControl : public IBitmapControl {
public:
  ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                 IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendAlpha);

  // One frame's step further (1 / (N - 1)); past 1.001 back to 0; pushed.
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // The same as a press, so a double click steps twice.
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
};
