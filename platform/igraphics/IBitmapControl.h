#pragma once
// A control that shows one frame of a bitmap strip, chosen by its value. The background
// is one, bound to no parameter.

#include "platform/igraphics/IBitmap.h"
#include "platform/igraphics/IControl.h"

class IBitmapControl : public IControl {
public:
  // The rectangle is one frame of the bitmap with its top-left corner at (x, y).
  IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                 IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendAlpha);

  void Draw(IGraphics& graphics) override;

  const IBitmap& GetBitmap() const { return mBitmap; }
  // The 1-based frame that the current value shows.
  int Frame() const { return IBitmapFrameForValue(GetValue(), mBitmap.N); }

protected:
  IBitmap mBitmap;
};

// One frame of the bitmap with its top-left corner at (x, y).
IRECT IBitmapFrameRect(int x, int y, const IBitmap& bitmap);
