#pragma once
// The framework's taper: the normalised value of a parameter with a display shape,
// ((v - min) / (max - min)) ^ (1 / shape), and back min + (max - min) * n ^ shape.

#include <algorithm>
#include <cmath>

#include "platform/aaxsdk/AAX_ITaperDelegate.h"

template <typename T>
class AAX_CIPlugTaperDelegate : public AAX_ITaperDelegate<T> {
public:
  AAX_CIPlugTaperDelegate(T minValue, T maxValue, double shape)
    : mMin(minValue), mMax(maxValue), mShape(shape > 0.0 ? shape : 1.0)
  {
  }

  T GetMinimumValue() const override { return mMin; }
  T GetMaximumValue() const override { return mMax; }
  T ConstrainRealValue(T value) const override { return std::clamp(value, std::min(mMin, mMax), std::max(mMin, mMax)); }
  T NormalizedToReal(double normalizedValue) const override
  {
    const double n = std::isnan(normalizedValue) ? 0.0 : std::clamp(normalizedValue, 0.0, 1.0);
    return ConstrainRealValue(static_cast<T>(mMin + (mMax - mMin) * std::pow(n, mShape)));
  }
  double RealToNormalized(T realValue) const override
  {
    const double span = static_cast<double>(mMax - mMin);
    if (span == 0.0) return 0.0;
    return std::pow((static_cast<double>(ConstrainRealValue(realValue)) - mMin) / span, 1.0 / mShape);
  }

private:
  T mMin;
  T mMax;
  double mShape;
};
