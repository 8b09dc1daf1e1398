/*
 * Maps the normalised range onto two states and back: 0.7 becomes on and returns as 1.0, so the
 * position within a half is lost.
 */
#pragma once
// Two-state taper: normalised values from 0.5 on are on.

#include "platform/aaxsdk/AAX_ITaperDelegate.h"

template <typename T>
class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T> {
public:
  T GetMinimumValue() const override { return false; }
  T GetMaximumValue() const override { return true; }
  // Both states are valid, which leaves nothing to clamp.
  T ConstrainRealValue(T value) const override { return value; }
  T NormalizedToReal(double normalizedValue) const override { return normalizedValue >= 0.5; }
  double RealToNormalized(T realValue) const override { return realValue ? 1.0 : 0.0; }
};
