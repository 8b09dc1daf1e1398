#include "platform/igraphics/x11/X11ClickTracker.h"

#include <cstdlib>

bool X11ClickTracker::LeftPress(std::uint32_t timeMs, int x, int y)
{
  // Server time is milliseconds modulo 2^32, so the difference is taken the same way.
  const bool pair = mHavePress && static_cast<std::uint32_t>(timeMs - mTime) <= kIntervalMs &&
                    std::abs(static_cast<long>(x) - mX) <= kSlopPixels &&
                    std::abs(static_cast<long>(y) - mY) <= kSlopPixels;
  mHavePress = !pair;
  mTime = timeMs;
  mX = x;
  mY = y;
  return pair;
}
