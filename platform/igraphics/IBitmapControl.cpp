/*
 * Sizes a control to one frame of its bitmap strip and draws the frame for the current value
 * there.
 */
#include "platform/igraphics/IBitmapControl.h"

#include "platform/igraphics/IGraphics.h"

IRECT IBitmapFrameRect(int x, int y, const IBitmap& bitmap)
{
  // A 40 by 300 strip of 3 stacked frames gives a 40 by 100 rectangle.
  return {x, y, x + bitmap.FrameWidth(), y + bitmap.FrameHeight()};
}

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                               IChannelBlend::EBlendMethod blendMethod)
  : IControl(plug, IBitmapFrameRect(x, y, bitmap), paramIdx, IChannelBlend(blendMethod)), mBitmap(bitmap)
{
}

void IBitmapControl::Draw(IGraphics& graphics) { graphics.DrawBitmap(mBitmap, mRECT, Frame(), mBlend); }
