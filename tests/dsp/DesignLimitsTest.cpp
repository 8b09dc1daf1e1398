// Settings where the closed-form designs break: every designed section stays finite and
// stable, narrow bells become wires, negative widths their stable mirror images.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "tests/dsp/FilterResponse.h"

namespace {

using namespace DspTest;
namespace Bw = Dsp::Butterworth::Design;

// Infinite settings must still yield a finite, stable section, whereas a NaN yields no design at
// all; the tests below treat the two differently.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(BandShelfLimits, ZeroBandwidthIsAWire) {
  EXPECT_TRUE(isWire(designed<Bw::BandShelf<1>>({{44100, 1, 2500, 0, 6}})));
  // Negative zero compares equal to zero but keeps its sign bit, so it covers the case where zero
  // and negative widths meet.
  EXPECT_TRUE(isWire(designed<Bw::BandShelf<1>>({{48000, 1, 1000, -0.0, -12}})));
}

TEST(BandShelfLimits, NegativeBandwidthIsTheStableDesignOfItsMagnitude) {
  for (double width : {-10.0, -80.0, -1000.0}) {
    const Dsp::BiquadCoefficients negative = designed<Bw::BandShelf<1>>({{44100, 1, 2500, width, 6}});
    // The coefficients must match exactly, so the sign of the width has to be dropped before any
    // arithmetic that could round differently.
    EXPECT_EQ(negative, designed<Bw::BandShelf<1>>({{44100, 1, 2500, -width, 6}}));
    EXPECT_LT(poleRadius(negative), 1.0);
  }
}

TEST(BandShelfLimits, InaudiblyNarrowBandsAreWiresAndAudibleOnesAreNot) {
  // Together the two lists place the switch to a wire between 0.009 and 0.02 Hz at 44100 Hz. A
  // change to that threshold must stay inside this gap or the lists must move with it.
  for (double width : {1e-300, 1e-9, 1e-4, 0.009})
    EXPECT_TRUE(isWire(designed<Bw::BandShelf<1>>({{44100, 1, 1000, width, 12}}))) << width;
  for (double width : {0.02, 0.5, 5.0}) {
    const Dsp::BiquadCoefficients c = designed<Bw::BandShelf<1>>({{44100, 1, 1000, width, 12}});
    EXPECT_FALSE(isWire(c)) << width;
    EXPECT_LT(poleRadius(c), 1.0) << width;
    // h is half the band in radians per sample, so cos(middle) / cos(h) is the cosine of the peak
    // frequency. At 12 dB the gain there must be 10^0.6, about 3.98.
    const double h = kPi * width / 44100, middle = 2 * kPi * 1000 / 44100;
    EXPECT_NEAR(std::abs(response(c, std::acos(std::cos(middle) / std::cos(h)))), std::pow(10.0, 12.0 / 20), 1e-6)
        << width;
  }
}

TEST(RbjLimits, ZeroAndTinyOctavesAreWiresAndNegativeOctavesMirror) {
  for (double octaves : {0.0, -0.0, 1e-12, 1e-6})
    EXPECT_TRUE(isWire(designed<Dsp::RBJ::Design::BandShelf>({{44100, 1000, 6, octaves}}))) << octaves;
  const Dsp::BiquadCoefficients negative = designed<Dsp::RBJ::Design::BandShelf>({{44100, 1000, 6, -1.5}});
  EXPECT_EQ(negative, designed<Dsp::RBJ::Design::BandShelf>({{44100, 1000, 6, 1.5}}));
  EXPECT_LT(poleRadius(negative), 1.0);
}

// Every design at rates from 1 kHz to 1.5 MHz and frequencies from below 0 Hz to far
// above Nyquist, including the plug-in's 20 kHz low pass and 16 kHz high shelf at low
// host rates.
TEST(DesignLimits, EveryDesignStaysFiniteAndStableAtEveryRateAndFrequency) {
  const double rates[] = {1000, 8000, 22050, 32000, 44100, 48000, 96000, 192000, 384000, 1.5e6};
  // The value 10804 lies just under 0.49 * 22050 = 10804.5, the highest frequency kept as given at
  // that rate.
  const double frequencies[] = {-kInf, -20, 0, 1e-9, 0.5, 20, 1000, 10804, 16000, 20000, 22050, 1e5, 1e9, kInf};
  const double gains[] = {-kInf, -200, -12, 0, 12, 200, kInf};
  const double widths[] = {-kInf, -10, 0, 1e-6, 80, 970, 1e5, kInf};
  const double octaves[] = {-kInf, -1, 0, 1e-9, 1.948718, 4, 100, kInf};
  for (double rate : rates) {
    for (double f : frequencies) {
      // Expectations that do not abort let the sweep report each failing combination. The message
      // names the design, rate and frequency, but not the gain or width.
      auto check = [&](const Dsp::BiquadCoefficients& c, const char* what) {
        EXPECT_TRUE(isFinite(c)) << what << " rate " << rate << " f " << f;
        EXPECT_LT(poleRadius(c), 1.0) << what << " rate " << rate << " f " << f;
      };
      check(designed<Bw::LowPass<1>>({{rate, 1, f}}), "low pass");
      check(designed<Bw::HighPass<1>>({{rate, 1, f}}), "high pass");
      for (double g : gains) {
        check(designed<Bw::LowShelf<1>>({{rate, 1, f, g}}), "low shelf");
        check(designed<Bw::HighShelf<1>>({{rate, 1, f, g}}), "high shelf");
        // The two bells take their last two parameters in opposite order: width then gain here,
        // gain then octaves for RBJ. The full sweep makes 10 * 14 * (2 + 7 * 18) = 17920 checks.
        for (double w : widths) check(designed<Bw::BandShelf<1>>({{rate, 1, f, w, g}}), "band shelf");
        for (double o : octaves) check(designed<Dsp::RBJ::Design::BandShelf>({{rate, f, g, o}}), "rbj");
      }
    }
  }
}

TEST(DesignLimits, FrequenciesAtOrAboveNyquistAreHeldJustBelowIt) {
  // A low pass at 20 kHz on a 22050 Hz host: the library's design would be unstable.
  const Dsp::BiquadCoefficients above = designed<Bw::LowPass<1>>({{22050, 1, 20000}});
  EXPECT_EQ(above, designed<Bw::LowPass<1>>({{22050, 1, 0.49 * 22050}}));
  // At 32000 Hz the 16000 Hz corner is exactly Nyquist, and it must give the same section as a
  // corner far beyond it.
  EXPECT_EQ(designed<Bw::HighShelf<1>>({{32000, 1, 16000, 6}}), designed<Bw::HighShelf<1>>({{32000, 1, 1e12, 6}}));
  EXPECT_GT(magnitudeAt(above, 1000, 22050), 0.99);
}

TEST(DesignLimits, ParametersThatAreNotNumbersGiveNoDesign) {
  // The result tests false when a parameter the design reads is NaN, so callers have to check it
  // before using the coefficients.
  EXPECT_FALSE(Dsp::designCoefficients<Bw::LowPass<1>>({{kNaN, 1, 1000}}));
  EXPECT_FALSE(Dsp::designCoefficients<Bw::LowPass<1>>({{44100, kNaN, 1000}}));
  EXPECT_FALSE(Dsp::designCoefficients<Bw::LowShelf<1>>({{44100, 1, 1000, kNaN}}));
  EXPECT_FALSE(Dsp::designCoefficients<Bw::BandShelf<1>>({{44100, 1, 1000, kNaN, 3}}));
  EXPECT_FALSE(Dsp::designCoefficients<Dsp::RBJ::Design::BandShelf>({{44100, 1000, 3, kNaN}}));
  // Parameters past a design's count are not read.
  EXPECT_TRUE(Dsp::designCoefficients<Bw::LowPass<1>>({{44100, 1, 1000, kNaN, kNaN, kNaN, kNaN, kNaN}}));
}

// Reachable from the plug-in: a mid bell whose bandwidth formula crosses zero, a band
// filter at 0 octaves, the low pass above Nyquist. Loud noise through glides across the
// degenerate values stays finite and bounded.
TEST(DesignLimits, GlidesThroughDegenerateSettingsStayBounded) {
  // Each entry owns its filter and holds the two settings between which the loop below swings it.
  struct Glide {
    std::unique_ptr<Dsp::Filter> filter;
    Dsp::Params from, to;
  };
  // The first entry takes the width from 10 to -10 Hz and so through zero. The fourth keeps the
  // cutoff at 20000 Hz and halves the rate, which puts the cutoff above Nyquist on the way.
  Glide glides[] = {
      {std::make_unique<BandShelf>(512), {{44100, 1, 2500, 10, 12}}, {{44100, 1, 2500, -10, 12}}},
      {std::make_unique<BandShelf>(512), {{44100, 1, 2500, 0, 12}}, {{44100, 1, 2500, -1e-3, -12}}},
      {std::make_unique<RbjBandShelf>(1024), {{44100, 1000, 4, 1.9}}, {{44100, 1000, 4, 0}}},
      {std::make_unique<LowPass>(512), {{44100, 1, 20000}}, {{22050, 1, 20000}}},
      {std::make_unique<HighShelf>(512), {{48000, 1, 16000, 12}}, {{22050, 1, 16000, 12}}},
      {std::make_unique<BandShelf>(512), {{1000, 1, 16000, 3000, 12}}, {{1.5e6, 1, 16000, 3000, 12}}},
  };
  const std::vector<double> input = noise(4096, 1.0);
  for (Glide& g : glides) {
    g.filter->setParams(g.from);
    // The first call establishes the starting point; this second one sets the glide going before
    // any audio is processed.
    g.filter->setParams(g.to);
    double peak = 0.0;
    for (int pass = 0; pass < 8; ++pass) {
      // The filter works in place, so each pass needs a fresh copy of the noise. The filter itself
      // is not reset, and its history carries over from pass to pass.
      Stereo io(4096);
      io.left = input;
      io.right = input;
      g.filter->process(4096, io.data());
      for (double y : io.left) peak = std::max(peak, std::abs(y));
      // Pass 0 runs towards g.to, so even passes turn back to g.from and odd ones head for g.to
      // again.
      g.filter->setParams(pass % 2 ? g.to : g.from);
    }
    EXPECT_TRUE(std::isfinite(peak)) << g.filter->getName();
    // The largest boost here is 12 dB, a factor of about 3.98, so 40 leaves roughly tenfold room
    // for transients while the coefficients move.
    EXPECT_LT(peak, 40.0) << g.filter->getName();
  }
}

TEST(DesignLimits, NotANumberKeepsTheSectionInForceAndRecovers) {
  BandShelf filter(64);
  filter.setParams({{44100, 1, 1000, 500, 6}});
  const Dsp::BiquadCoefficients before = filter.getCoefficients();
  // Index 4 is the gain in the order rate, order, centre, width, gain.
  filter.setParam(4, kNaN);
  Stereo io(128);
  io.left = noise(128, 1.0);
  io.right = io.left;
  filter.process(128, io.data());
  for (double y : io.left) EXPECT_TRUE(std::isfinite(y));
  // The comparison is exact: the section held before the NaN must stay in force, not merely one
  // close to it.
  EXPECT_EQ(filter.getCoefficients(), before);
  // A number again: the glide from the undefined values reached lands on the target.
  filter.setParam(4, -6);
  filter.process(128, io.data());
  for (double y : io.left) EXPECT_TRUE(std::isfinite(y));
  // Equality with a direct design shows that the glide ends on the target itself, with nothing
  // left over from the NaN.
  EXPECT_EQ(filter.getCoefficients(), designed<Bw::BandShelf<1>>({{44100, 1, 1000, 500, -6}}));
}

TEST(DesignLimits, NotANumberAsFirstSettingKeepsTheDefaultDesign) {
  RbjBandShelf filter(16);
  // The default section is read before the first setting, since that setting is the one expected
  // to change nothing.
  const Dsp::BiquadCoefficients defaults = filter.getCoefficients();
  filter.setParams({{kNaN, kNaN, kNaN, kNaN}});
  EXPECT_EQ(filter.getCoefficients(), defaults);
  Stereo io(32);
  io.left = noise(32, 1.0);
  io.right = io.left;
  filter.process(32, io.data());
  for (double y : io.left) EXPECT_TRUE(std::isfinite(y));
}

}  // namespace
