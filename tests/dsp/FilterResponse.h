#pragma once
// Frequency response of a designed section and measurements on filters, for the tests.

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "platform/dsp/DspFilters.h"

namespace DspTest {

inline constexpr double kPi = 3.14159265358979323846;

using BandShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::BandShelf<1>, 2, Dsp::DirectFormII>;
using RbjBandShelf = Dsp::SmoothedFilterDesign<Dsp::RBJ::Design::BandShelf, 2, Dsp::DirectFormII>;
using LowShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::LowShelf<1>, 2, Dsp::DirectFormII>;
using HighShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::HighShelf<1>, 2, Dsp::DirectFormII>;
using LowPass = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::LowPass<1>, 2, Dsp::DirectFormII>;
using HighPass = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::HighPass<1>, 2, Dsp::DirectFormII>;

// H(e^jw), w in radians per sample.
inline std::complex<double> response(const Dsp::BiquadCoefficients& c, double w) {
  const std::complex<double> z1 = std::polar(1.0, -w);
  const std::complex<double> z2 = z1 * z1;
  return (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2);
}

inline double magnitudeAt(const Dsp::BiquadCoefficients& c, double frequency, double rate) {
  return std::abs(response(c, 2.0 * kPi * frequency / rate));
}

// Largest pole radius of 1 + a1 z^-1 + a2 z^-2.
inline double poleRadius(const Dsp::BiquadCoefficients& c) {
  const double discriminant = c.a1 * c.a1 - 4.0 * c.a2;
  if (discriminant < 0.0) return std::sqrt(c.a2);
  const double root = std::sqrt(discriminant);
  return std::max(std::abs(-c.a1 + root), std::abs(-c.a1 - root)) * 0.5;
}

inline bool isFinite(const Dsp::BiquadCoefficients& c) {
  return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) && std::isfinite(c.a1) &&
         std::isfinite(c.a2);
}

inline bool isWire(const Dsp::BiquadCoefficients& c) { return c == Dsp::BiquadCoefficients::wire(); }

template <class Design>
Dsp::BiquadCoefficients designed(const Dsp::Params& params) {
  return Dsp::designCoefficients<Design>(params).value();
}

struct Stereo {
  std::vector<double> left, right;
  explicit Stereo(int frames) : left(frames), right(frames) {}
  double* channels[2] = {nullptr, nullptr};
  double* const* data() {
    channels[0] = left.data();
    channels[1] = right.data();
    return channels;
  }
};

// Uniform noise in [-amplitude, amplitude) from a fixed seed.
inline std::vector<double> noise(int frames, double amplitude, std::uint64_t seed = 1) {
  std::vector<double> x(frames);
  for (double& v : x) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    v = (static_cast<double>(seed >> 11) * 0x1.0p-53 * 2.0 - 1.0) * amplitude;
  }
  return x;
}

// Steady-state gain of a filter for a unit sine of period `period` samples: the filter
// runs `settle` frames, then the output is correlated with sine and cosine over whole
// periods. Both channels carry the sine; the left channel is measured.
inline double measureGain(Dsp::Filter& filter, int period, int settle, int periods) {
  const int frames = settle + period * periods;
  Stereo io(frames);
  for (int n = 0; n < frames; ++n) io.left[n] = io.right[n] = std::sin(2.0 * kPi * n / period);
  filter.process(frames, io.data());
  double s = 0.0, c = 0.0;
  for (int n = settle; n < frames; ++n) {
    s += io.left[n] * std::sin(2.0 * kPi * n / period);
    c += io.left[n] * std::cos(2.0 * kPi * n / period);
  }
  const double count = period * periods;
  return 2.0 * std::hypot(s, c) / count;
}

}  // namespace DspTest
