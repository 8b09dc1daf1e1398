#pragma once
// Maps a parameter's real value to the host's normalised 0..1 form and back.

template <typename T>
class AAX_ITaperDelegate {
public:
  virtual ~AAX_ITaperDelegate() = default;
  virtual T GetMinimumValue() const = 0;
  virtual T GetMaximumValue() const = 0;
  // Limits a real value to the range.
  virtual T ConstrainRealValue(T value) const = 0;
  // A normalised value outside 0..1 is first limited to it.
  virtual T NormalizedToReal(double normalizedValue) const = 0;
  virtual double RealToNormalized(T realValue) const = 0;
};
