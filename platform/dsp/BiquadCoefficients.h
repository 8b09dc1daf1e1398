#pragma once
// One second-order section with a0 divided out:
// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).

namespace Dsp {

struct BiquadCoefficients {
  double b0 = 1.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;

  static constexpr BiquadCoefficients wire() { return {}; }

  friend bool operator==(const BiquadCoefficients&, const BiquadCoefficients&) = default;
};

}  // namespace Dsp
