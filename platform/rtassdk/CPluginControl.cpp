/*
 * Sends every write through one conversion that asks the derived class for its range, so readers
 * need no checks of their own.
 */
#include "platform/rtassdk/CPluginControl.h"

#include <algorithm>
#include <cmath>

CPluginControl::CPluginControl(OSType controlID, const char* name, bool automatable)
  : mID(controlID), mName(name ? name : ""), mAutomatable(automatable)
{
}

CPluginControl::~CPluginControl() = default;

double CPluginControl::Convert(double value) const
{
  const double lo = GetMin();
  // A maximum below the minimum collapses the range to the minimum, because std::clamp needs lo <=
  // hi.
  const double hi = std::max(GetMax(), lo);
  double v = std::clamp(value, lo, hi);
  // In a range of 0 to 4, 3.9 becomes 3.
  if (!IsContinuous()) v = std::clamp(std::trunc(v), std::ceil(lo), std::floor(hi));
  return v;
}

int32_t CPluginControl::GetDiscrete() const
{
  // Limited before the cast, since converting an out-of-range double to int32_t is undefined.
  return static_cast<int32_t>(std::clamp(std::trunc(GetValue()), -2147483648.0, 2147483647.0));
}

void CPluginControl::SetValue(double value)
{
  if (std::isnan(value)) return;
  mValue.store(Convert(value), std::memory_order_relaxed);
}

void CPluginControl::InitValue(double value)
{
  // There is no earlier value to keep here, so NaN becomes the minimum.
  mValue.store(std::isnan(value) ? GetMin() : Convert(value), std::memory_order_relaxed);
}
