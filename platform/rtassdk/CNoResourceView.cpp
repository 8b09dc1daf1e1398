/*
 * Places the rectangle at the origin, so right equals width and bottom equals height.
 */
#include "platform/rtassdk/CNoResourceView.h"

CNoResourceView::CNoResourceView(int32_t width, int32_t height)
{
  SetRect(ViewRect{0, 0, width, height});
}

CNoResourceView::~CNoResourceView() = default;
