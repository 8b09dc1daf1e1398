#pragma once
// A knob drawn as one frame of a bitmap strip, chosen by its value.

#include "platform/igraphics/IBitmap.h"
#include "platform/igraphics/IKnobControl.h"

class IKnobMultiControl : public IKnobControl {
public:
  // The rectangle is one frame of the bitmap with its top-left corner at (x, y).
  IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                    EDirection direction = kVertical, double gearing = kDefaultGearing);

  // Pushes the value once more, so the host gets the final value inside the gesture.
  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void Draw(IGraphics& graphics) override;

  const IBitmap& GetBitmap() const { return mBitmap; }
  // The 1-based frame that the current value shows.
  int Frame() const { return IBitmapFrameForValue(GetValue(), mBitmap.N); }

protected:
  IBitmap mBitmap;
};
