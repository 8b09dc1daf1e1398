/*
 * Draws a knob from the bitmap frame its value selects; turning it is left to the base class, and
 * a mouse release only marks the control dirty once more.
 */
#include "platform/igraphics/IKnobMultiControl.h"

#include "platform/igraphics/IBitmapControl.h"
#include "platform/igraphics/IGraphics.h"

IKnobMultiControl::IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                     EDirection direction, double gearing)
  : IKnobControl(plug, IBitmapFrameRect(x, y, bitmap), paramIdx, direction, gearing), mBitmap(bitmap)
{
}

void IKnobMultiControl::OnMouseUp(int, int, const IMouseMod&) { SetDirty(); }

void IKnobMultiControl::Draw(IGraphics& graphics) { graphics.DrawBitmap(mBitmap, mRECT, Frame(), mBlend); }
