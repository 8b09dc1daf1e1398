// The two bell designs against their analytic facts: unity at DC and Nyquist, the full
// gain at the peak, half the dB gain at the band edges.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/dsp/FilterResponse.h"

namespace {

using namespace DspTest;
namespace Bw = Dsp::Butterworth::Design;

// The field order is not the order the designs take: the Butterworth calls pass rate, order,
// centre, width, gain, and the RBJ calls pass rate, centre, gain, width.
struct BellCase {
  double rate;
  double center;
  double width;  // Hz for the Butterworth band shelf, octaves for RBJ
  double gain;
};

// The frequency of largest deviation from 0 dB between lo and hi, by golden-section search.
double peakFrequency(const Dsp::BiquadCoefficients& c, double rate, double lo, double hi) {
  // The absolute logarithm turns a cut into a maximum as well, so one search serves both signs of
  // gain.
  auto deviation = [&](double f) { return std::abs(std::log(magnitudeAt(c, f, rate))); };
  // r is about 0.618. Each step keeps that share of the interval, so 200 steps shrink it to the
  // limit of double precision. The search needs a single extremum between lo and hi.
  const double r = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 200; ++i) {
    const double x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
    if (deviation(x1) > deviation(x2))
      hi = x2;
    else
      lo = x1;
  }
  return 0.5 * (lo + hi);
}

// The frequency between lo and hi where the magnitude crosses `level`, by bisection.
double crossing(const Dsp::BiquadCoefficients& c, double rate, double lo, double hi, double level) {
  // Remembering which side lo starts on lets the same loop follow a rising or a falling curve. The
  // level must be crossed once between lo and hi, or the result is not a unique crossing.
  const bool belowAtLo = magnitudeAt(c, lo, rate) < level;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((magnitudeAt(c, mid, rate) < level) == belowAtLo)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

class ButterworthBandShelf : public ::testing::TestWithParam<BellCase> {};

TEST_P(ButterworthBandShelf, IsUnityOutsideFullAtPeakAndHalfAtTheBandEdges) {
  const BellCase b = GetParam();
  const Dsp::BiquadCoefficients c = designed<Bw::BandShelf<1>>({{b.rate, 1, b.center, b.width, b.gain}});
  // Half the gain in dB is the square root of the factor: 6 dB gives full = 1.9953 and half =
  // 1.4125.
  const double full = std::pow(10.0, b.gain / 20.0), half = std::pow(10.0, b.gain / 40.0);
  // The real part is compared, not the magnitude, so a section with inverted polarity would fail
  // here.
  EXPECT_NEAR(response(c, 0.0).real(), 1.0, 1e-9);
  EXPECT_NEAR(response(c, kPi).real(), 1.0, 1e-9);
  EXPECT_NEAR(magnitudeAt(c, b.center - b.width / 2, b.rate), half, 1e-9 * full);
  EXPECT_NEAR(magnitudeAt(c, b.center + b.width / 2, b.rate), half, 1e-9 * full);
  // The peak lies at acos of the cosine term of the edges, not at the centre.
  const double wl = 2 * kPi * (b.center - b.width / 2) / b.rate, wu = 2 * kPi * (b.center + b.width / 2) / b.rate;
  // This is the same as tan^2(w/2) = tan(wl/2) * tan(wu/2), the geometric mean of the prewarped
  // edges. For 1000 Hz and width 970 at 44100 Hz the edges are 515 and 1485 Hz and the peak falls
  // near 875 Hz.
  const double peak = std::acos(std::cos((wu + wl) / 2) / std::cos((wu - wl) / 2)) * b.rate / (2 * kPi);
  EXPECT_NEAR(magnitudeAt(c, peak, b.rate), full, 1e-9 * full);
  // The curve is flat at its extremum, so rounding in the magnitudes limits how closely the search
  // can place it; hence a tolerance far wider than for the gains.
  EXPECT_NEAR(peakFrequency(c, b.rate, b.center - b.width / 2, b.center + b.width / 2), peak, 1e-4 * b.width);
  EXPECT_LT(poleRadius(c), 1.0);
}

// Each case needs centre minus and plus half the width strictly between 0 and rate / 2, because
// the test expects the half gain exactly at those edges.
INSTANTIATE_TEST_SUITE_P(Rates, ButterworthBandShelf,
                         ::testing::Values(BellCase{44100, 1000, 970, 6}, BellCase{44100, 1000, 80, -3.4},
                                           BellCase{44100, 200, 80, -1.7}, BellCase{48000, 2500, 1200, 12},
                                           BellCase{48000, 8000, 80, -12}, BellCase{96000, 16000, 3000, 7},
                                           BellCase{1000, 200, 50, 6}, BellCase{1.5e6, 1000, 970, -6},
                                           BellCase{1.5e6, 12000, 80, 3}));

TEST(ButterworthBandShelf, CentreIsTheMiddleOfTheEdgesNotThePeak) {
  const Dsp::BiquadCoefficients c = designed<Bw::BandShelf<1>>({{44100, 1, 1000, 970, 6}});
  EXPECT_NEAR(peakFrequency(c, 44100, 515, 1485), 875, 1.0);
}

TEST(ButterworthBandShelf, AtZeroGainIsFlat) {
  const Dsp::BiquadCoefficients c = designed<Bw::BandShelf<1>>({{44100, 1, 1000, 970, 0}});
  for (double f : {0.0, 100.0, 875.0, 1000.0, 5000.0, 22050.0}) EXPECT_NEAR(magnitudeAt(c, f, 44100), 1.0, 1e-14);
}

TEST(ButterworthBandShelf, BandReachingPastNyquistOrDcStaysUnityThere) {
  // Edges beyond 0 Hz or Nyquist are taken just inside them.
  for (const BellCase& b : {BellCase{44100, 100, 1000, 6}, BellCase{44100, 20000, 8000, -6}}) {
    // The first band would run from -400 to 600 Hz, the second from 16000 to 24000 Hz with Nyquist
    // at 22050 Hz.
    const Dsp::BiquadCoefficients c = designed<Bw::BandShelf<1>>({{b.rate, 1, b.center, b.width, b.gain}});
    EXPECT_NEAR(std::abs(response(c, 0.0)), 1.0, 1e-6);
    EXPECT_NEAR(std::abs(response(c, kPi)), 1.0, 1e-6);
    EXPECT_LT(poleRadius(c), 1.0);
  }
}

class RbjBandShelfDesign : public ::testing::TestWithParam<BellCase> {};

TEST_P(RbjBandShelfDesign, PeaksAtTheCentreWithFullGainAndIsUnityOutside) {
  const BellCase b = GetParam();
  const Dsp::BiquadCoefficients c = designed<Dsp::RBJ::Design::BandShelf>({{b.rate, b.center, b.gain, b.width}});
  const double full = std::pow(10.0, b.gain / 20.0);
  EXPECT_NEAR(magnitudeAt(c, b.center, b.rate), full, 1e-12 * full);
  EXPECT_NEAR(std::abs(response(c, 0.0)), 1.0, 1e-9);
  EXPECT_NEAR(std::abs(response(c, kPi)), 1.0, 1e-9);
  EXPECT_LT(poleRadius(c), 1.0);
}

// A fixture of its own lets the bandwidth test run on a separate list of cases, without the high
// centres that the peak test can include.
class RbjBandwidth : public ::testing::TestWithParam<BellCase> {};

// Away from Nyquist, where bilinear warping bends the octave measure.
TEST_P(RbjBandwidth, HalfGainPointsLieTheBandwidthApartInOctaves) {
  const BellCase b = GetParam();
  const Dsp::BiquadCoefficients c = designed<Dsp::RBJ::Design::BandShelf>({{b.rate, b.center, b.gain, b.width}});
  const double half = std::pow(10.0, b.gain / 40.0);
  // The gain runs from unity at either end to full at the centre, so each half of the spectrum
  // holds one crossing of the half gain. One octave around 800 Hz puts them near 566 and 1131 Hz,
  // a ratio of 2.
  const double lower = crossing(c, b.rate, 1e-3, b.center, half);
  const double upper = crossing(c, b.rate, b.center, b.rate / 2, half);
  EXPECT_NEAR(std::log2(upper / lower), b.width, 1e-2 * b.width);
}

INSTANTIATE_TEST_SUITE_P(Rates, RbjBandShelfDesign,
                         ::testing::Values(BellCase{44100, 1000, 1.948718, 0.5 * 6}, BellCase{44100, 1000, 4, -2},
                                           BellCase{48000, 800, 1, 1.7}, BellCase{48000, 3000, 0.25, -12},
                                           BellCase{96000, 16000, 2, 6}, BellCase{1000, 20, 1, 6},
                                           BellCase{1.5e6, 2500, 1.5, -6}, BellCase{22050, 10000, 1, 3}));

INSTANTIATE_TEST_SUITE_P(LowCentres, RbjBandwidth,
                         ::testing::Values(BellCase{44100, 1000, 1.948718, 0.5 * 6}, BellCase{44100, 1000, 4, -2},
                                           BellCase{48000, 800, 1, 1.7}, BellCase{1000, 20, 1, 6},
                                           BellCase{1.5e6, 2500, 1.5, -6}, BellCase{192000, 100, 0.1, 12}));

TEST(RbjBandShelfDesign, AtZeroGainIsFlat) {
  const Dsp::BiquadCoefficients c = designed<Dsp::RBJ::Design::BandShelf>({{44100, 1000, 0, 1.948718}});
  for (double f : {0.0, 100.0, 1000.0, 5000.0, 22050.0}) EXPECT_NEAR(magnitudeAt(c, f, 44100), 1.0, 1e-14);
}

}  // namespace
