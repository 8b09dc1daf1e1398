/*
 * Maps a 0..1 position onto the span between two bounds and back; both directions pass through the
 * same clamp, so results stay in range even when the maximum is below the minimum.
 */
#pragma once
// Linear taper from minimum to maximum. With RealPrecision above 0 real values are rounded to
// multiples of 1 / RealPrecision; integral types are always rounded to the nearest whole value.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/aaxsdk/AAX_ITaperDelegate.h"

template <typename T, int32_t RealPrecision = 1000>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T> {
public:
  AAX_CLinearTaperDelegate(T minValue = 0, T maxValue = 1) : mMin(minValue), mMax(maxValue) {}

  T GetMinimumValue() const override { return mMin; }
  T GetMaximumValue() const override { return mMax; }
  T ConstrainRealValue(T value) const override
  {
    // std::clamp needs ordered limits, so a reversed range is sorted here only.
    const T lo = std::min(mMin, mMax);
    const T hi = std::max(mMin, mMax);
    return std::clamp(value, lo, hi);
  }
  T NormalizedToReal(double normalizedValue) const override
  {
    // NaN would slip through the clamp, so it counts as position 0.
    const double n = std::isnan(normalizedValue) ? 0.0 : std::clamp(normalizedValue, 0.0, 1.0);
    double real = static_cast<double>(mMin) + n * (static_cast<double>(mMax) - static_cast<double>(mMin));
    if constexpr (RealPrecision > 0) real = std::round(real * RealPrecision) / RealPrecision;
    if constexpr (std::is_integral_v<T>) real = std::round(real);
    // Rounding can step past a bound: with precision 1000 a maximum of 1.2346 becomes 1.235, and
    // this brings it back.
    return ConstrainRealValue(static_cast<T>(real));
  }
  double RealToNormalized(T realValue) const override
  {
    const double span = static_cast<double>(mMax) - static_cast<double>(mMin);
    if (span == 0.0) return 0.0;
    return (static_cast<double>(ConstrainRealValue(realValue)) - static_cast<double>(mMin)) / span;
  }

private:
  T mMin;
  T mMax;
};
