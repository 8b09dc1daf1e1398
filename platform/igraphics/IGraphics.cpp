#include "platform/igraphics/IGraphics.h"

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
  : mPlug(plug), mWidth(width), mHeight(height), mFPS(fps > 0 ? fps : 25)
{
}

IGraphics::~IGraphics() = default;

void IGraphics::SetParameterFromPlug(int, double, bool) {}

void IGraphics::PrepDraw() {}
