// The first-order Butterworth designs against their analytic (prewarped bilinear)
// responses, with K = tan(pi fc / fs) and W = tan(w / 2) / K:
// low pass |H|^2 = 1 / (1 + W^2), high pass W^2 / (1 + W^2), low shelf
// (W^2 + g^2) / (W^2 + 1/g^2), high shelf (1 + g^2 W^2) / (1 + W^2 / g^2), g = 10^(G/40).

#include <gtest/gtest.h>

#include <cmath>

#include "tests/dsp/FilterResponse.h"

namespace {

using namespace DspTest;
namespace Bw = Dsp::Butterworth::Design;

// The two pass filters ignore gain; only the shelf tests read it.
struct Case {
  double rate;
  double cutoff;
  double gain;
};

// Four parameterised tests run over each of the 12 cases below, so one added case adds four runs.
class ButterworthDesign : public ::testing::TestWithParam<Case> {};

// Frequencies across the band, in radians per sample, away from DC and Nyquist.
constexpr double kProbes[] = {1e-4, 0.01, 0.1, 0.5, 1.0, 2.0, 3.0, 3.14};

// W is 1 at the cutoff, because w / 2 is then pi fc / fs and both tangents agree. The cutoff must
// stay below half the rate, where the lower tangent would turn negative.
double warped(double w, const Case& c) { return std::tan(w / 2.0) / std::tan(kPi * c.cutoff / c.rate); }

TEST_P(ButterworthDesign, LowPassIsUnityAtDcZeroAtNyquistAndHalfPowerAtCutoff) {
  const Case c = GetParam();
  const Dsp::BiquadCoefficients k = designed<Bw::LowPass<1>>({{c.rate, 1, c.cutoff}});
  EXPECT_NEAR(response(k, 0.0).real(), 1.0, 1e-10);
  EXPECT_NEAR(std::abs(response(k, kPi)), 0.0, 1e-10);
  // With W = 1 the squared magnitude is 1 / 2, whatever the rate and cutoff.
  EXPECT_NEAR(magnitudeAt(k, c.cutoff, c.rate), std::sqrt(0.5), 1e-10);
  for (double w : kProbes) {
    const double x = warped(w, c);
    EXPECT_NEAR(std::abs(response(k, w)), 1.0 / std::sqrt(1.0 + x * x), 1e-10) << w;
  }
}

TEST_P(ButterworthDesign, HighPassHasTextbookMagnitudeAndInvertedPolarity) {
  const Case c = GetParam();
  const Dsp::BiquadCoefficients k = designed<Bw::HighPass<1>>({{c.rate, 1, c.cutoff}});
  EXPECT_NEAR(std::abs(response(k, 0.0)), 0.0, 1e-10);
  // Magnitude alone cannot show the sign, so the real and imaginary parts are pinned separately. A
  // polarity change would alter how this section sums with an unfiltered signal.
  EXPECT_NEAR(response(k, kPi).real(), -1.0, 1e-10);
  EXPECT_NEAR(response(k, kPi).imag(), 0.0, 1e-10);
  EXPECT_NEAR(magnitudeAt(k, c.cutoff, c.rate), std::sqrt(0.5), 1e-10);
  for (double w : kProbes) {
    const double x = warped(w, c);
    EXPECT_NEAR(std::abs(response(k, w)), x / std::sqrt(1.0 + x * x), 1e-10) << w;
  }
}

TEST_P(ButterworthDesign, LowShelfHasFullGainAtDcHalfAtCutoffAndMinusOneAtNyquist) {
  const Case c = GetParam();
  const Dsp::BiquadCoefficients k = designed<Bw::LowShelf<1>>({{c.rate, 1, c.cutoff, c.gain}});
  // g is the square root of the shelf's gain factor: for 6 dB, g = 1.4125 and g * g = 1.9953. At W
  // = 0 the squared magnitude is g^2 / (1 / g^2) = g^4, so the gain at DC is g * g.
  const double g = std::pow(10.0, c.gain / 40.0);
  EXPECT_NEAR(response(k, 0.0).real(), g * g, 1e-10 * g * g);
  EXPECT_NEAR(response(k, kPi).real(), -1.0, 1e-10);
  // At W = 1 the squared magnitude (1 + g^2) / (1 + 1 / g^2) reduces to g^2, which leaves half the
  // dB gain at the cutoff.
  EXPECT_NEAR(magnitudeAt(k, c.cutoff, c.rate), g, 1e-10 * g);
  for (double w : kProbes) {
    const double x = warped(w, c);
    EXPECT_NEAR(std::abs(response(k, w)), std::sqrt((x * x + g * g) / (x * x + 1.0 / (g * g))), 1e-10 * g * g) << w;
  }
}

TEST_P(ButterworthDesign, HighShelfHasUnityAtDcHalfAtCutoffAndInvertedGainAtNyquist) {
  const Case c = GetParam();
  const Dsp::BiquadCoefficients k = designed<Bw::HighShelf<1>>({{c.rate, 1, c.cutoff, c.gain}});
  const double g = std::pow(10.0, c.gain / 40.0);
  EXPECT_NEAR(response(k, 0.0).real(), 1.0, 1e-10);
  // As W grows without bound the squared magnitude tends to g^4, so the full gain g * g appears at
  // Nyquist, here with a negative sign.
  EXPECT_NEAR(response(k, kPi).real(), -g * g, 1e-10 * g * g);
  EXPECT_NEAR(magnitudeAt(k, c.cutoff, c.rate), g, 1e-10 * g);
  for (double w : kProbes) {
    const double x = warped(w, c);
    EXPECT_NEAR(std::abs(response(k, w)), std::sqrt((1.0 + g * g * x * x) / (1.0 + x * x / (g * g))), 1e-10 * g * g)
        << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, ButterworthDesign,
                         ::testing::Values(Case{1000, 20, 6}, Case{1000, 400, -12}, Case{22050, 10000, 3},
                                           Case{44100, 20, -3.4}, Case{44100, 200, 12}, Case{44100, 8000, -12},
                                           Case{44100, 20000, 9}, Case{48000, 1000, 0.5}, Case{96000, 16000, -6},
                                           Case{192000, 50, 15}, Case{1.5e6, 20, -9}, Case{1.5e6, 20000, 4}));

TEST(ButterworthShelves, AtZeroGainAreAllPassesNotWires) {
  for (double rate : {44100.0, 96000.0}) {
    const Dsp::BiquadCoefficients low = designed<Bw::LowShelf<1>>({{rate, 1, 1000, 0}});
    const Dsp::BiquadCoefficients high = designed<Bw::HighShelf<1>>({{rate, 1, 1000, 0}});
    // At 44100 Hz k is about 0.0714 and p about 0.867.
    const double k = std::tan(kPi * 1000 / rate);
    const double p = (1 - k) / (1 + k);
    for (const Dsp::BiquadCoefficients& c : {low, high}) {
      // The numerator -p + z^-1 is the denominator 1 - p z^-1 with its coefficients reversed,
      // which gives magnitude 1 at every frequency while the phase still turns. At Nyquist z^-1 is
      // -1 and the quotient is (-p - 1) / (1 + p) = -1.
      EXPECT_NEAR(c.b0, -p, 1e-15);
      EXPECT_NEAR(c.b1, 1.0, 1e-15);
      EXPECT_NEAR(c.a1, -p, 1e-15);
      for (double w : kProbes) EXPECT_NEAR(std::abs(response(c, w)), 1.0, 1e-14);
      EXPECT_NEAR(response(c, kPi).real(), -1.0, 1e-14);
    }
  }
}

TEST(ButterworthDesigns, AreFirstOrderSections) {
  const Dsp::Params pass{{48000, 1, 1000}};
  const Dsp::Params shelf{{48000, 1, 1000, 6}};
  for (const Dsp::BiquadCoefficients& c : {designed<Bw::LowPass<1>>(pass), designed<Bw::HighPass<1>>(pass),
                                           designed<Bw::LowShelf<1>>(shelf), designed<Bw::HighShelf<1>>(shelf)}) {
    // Exact zeros are required, not small values, so that the second-order terms drop out
    // entirely.
    EXPECT_EQ(c.b2, 0.0);
    EXPECT_EQ(c.a2, 0.0);
  }
}

TEST(ButterworthDesigns, TruncateTheOrderToFirstOrder) {
  const Dsp::BiquadCoefficients one = designed<Bw::BandShelf<1>>({{48000, 1, 1000, 300, 6}});
  // Fractions are cut off and not rounded, so 1.999 still gives order 1; 7.0 gives the same
  // section as well.
  for (double order : {1.0, 1.5, 1.999, 7.0})
    EXPECT_EQ(designed<Bw::BandShelf<1>>({{48000, order, 1000, 300, 6}}), one) << order;
}

}  // namespace
