/*
 * Stands in for a window by remembering the graphics object, parent, text field and invalidated
 * area; Close drops the pointers but leaves the area to be taken.
 */
#include "platform/igraphics/IGraphicsHeadless.h"

bool IGraphicsHeadless::Open(IGraphics& graphics, void* parent)
{
  mGraphics = &graphics;
  mParent = parent;
  mInvalid = IRECT();
  return true;
}

void IGraphicsHeadless::Close()
{
  mGraphics = nullptr;
  mParent = nullptr;
  mTextEntry = nullptr;
}

IRECT IGraphicsHeadless::TakeInvalidArea()
{
  const IRECT area = mInvalid;
  mInvalid = IRECT();
  return area;
}

std::unique_ptr<IGraphicsWindowSystem> MakeHeadlessWindowSystem() { return std::make_unique<IGraphicsHeadless>(); }
