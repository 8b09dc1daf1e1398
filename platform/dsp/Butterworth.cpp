#include "platform/dsp/Butterworth.h"

#include "platform/dsp/DesignLimits.h"
#include "platform/dsp/PeakingSection.h"
#include "platform/dsp/SectionLanes.h"

namespace Dsp::Butterworth {
namespace {

using namespace VectorMath;
using V = DesignVec;

// Parameter indices shared by every Butterworth design.
constexpr int kRate = 0;
constexpr int kFrequency = 2;

// pi fc / fs, whose tangent K is the prewarped cutoff.
DSP_INLINE void halfAngles(const FrameBlock& block, int count, FrameValues& angle) {
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    const V inverseRate = DesignLimits::inverseSampleRate(load(block.param[kRate], k));
    store(angle, k, kPi * DesignLimits::frequencyRatio(load(block.param[kFrequency], k), inverseRate));
  });
}

DSP_INLINE void amplitudes(const FrameBlock& block, int count, int gainIndex, FrameValues& amplitude) {
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    store(amplitude, k, DesignLimits::halfGainAmplitude(load(block.param[gainIndex], k)));
  });
}

}  // namespace

namespace Kernels {

// With K = s / c kept as a fraction: b0 = b1 = K / (1 + K), a1 = -(1 - K) / (1 + K).
void lowPass(FrameBlock& block, int count) {
  markValid(block, count, 3);
  FrameValues angle;
  halfAngles(block, count, angle);
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    V s, c;
    sinCosHalfPi(load(angle, k), s, c);
    const V inverse = 1.0 / (c + s);
    const V b = s * inverse;
    storeSection(block, k, b, b, V{}, (s - c) * inverse, V{});
  });
}

// b0 = -1 / (1 + K), b1 = 1 / (1 + K): the textbook magnitude with inverted polarity.
void highPass(FrameBlock& block, int count) {
  markValid(block, count, 3);
  FrameValues angle;
  halfAngles(block, count, angle);
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    V s, c;
    sinCosHalfPi(load(angle, k), s, c);
    const V inverse = 1.0 / (c + s);
    const V b = c * inverse;
    storeSection(block, k, -b, b, V{}, (s - c) * inverse, V{});
  });
}

// b0 = -g (1 - g K) / (g + K), b1 = g (1 + g K) / (g + K), a1 = -(g - K) / (g + K).
void lowShelf(FrameBlock& block, int count) {
  markValid(block, count, 4);
  FrameValues angle, amplitude;
  halfAngles(block, count, angle);
  amplitudes(block, count, 3, amplitude);
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    V s, c;
    sinCosHalfPi(load(angle, k), s, c);
    const V g = load(amplitude, k);
    const V gs = g * s, gc = g * c;
    const V inverse = 1.0 / (gc + s);
    storeSection(block, k, -g * (c - gs) * inverse, g * (c + gs) * inverse, V{}, (s - gc) * inverse, V{});
  });
}

// b0 = -g (g - K) / (1 + g K), b1 = g (g + K) / (1 + g K), a1 = -(1 - g K) / (1 + g K).
void highShelf(FrameBlock& block, int count) {
  markValid(block, count, 4);
  FrameValues angle, amplitude;
  halfAngles(block, count, angle);
  amplitudes(block, count, 3, amplitude);
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    V s, c;
    sinCosHalfPi(load(angle, k), s, c);
    const V g = load(amplitude, k);
    const V gs = g * s, gc = g * c;
    const V inverse = 1.0 / (c + gs);
    storeSection(block, k, -g * (gc - s) * inverse, g * (gc + s) * inverse, V{}, (gs - c) * inverse, V{});
  });
}

// Band edges in radians per sample, kept just inside (0, pi): the tangent of the half
// width is the bandwidth term, cos(middle) / cos(half width) the cosine term.
void bandShelf(FrameBlock& block, int count) {
  constexpr double kEdgeMargin = 1e-8;
  markValid(block, count, 5);
  FrameValues halfWidth, middle, minT, sinHalf, cosHalf, cosMiddle, amplitude;
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    const V inverseRate = DesignLimits::inverseSampleRate(load(block.param[kRate], k));
    const V center = (2.0 * kPi) * DesignLimits::frequencyRatio(load(block.param[kFrequency], k), inverseRate);
    // A negative width has the magnitude curve of its absolute value, and only the
    // absolute value keeps the poles inside the unit circle. Beyond the sample rate the
    // band covers everything anyway.
    const V width = (2.0 * kPi) * min(abs(load(block.param[3], k)) * inverseRate, splat<V>(1.0));
    const V lowerRaw = center - width * 0.5;
    const V upper = min(lowerRaw + width, splat<V>(kPi - kEdgeMargin));
    const V lower = max(lowerRaw, splat<V>(kEdgeMargin));
    store(halfWidth, k, (upper - lower) * 0.5);
    store(middle, k, (upper + lower) * 0.5);
    store(minT, k, DesignLimits::minBandwidthTerm(inverseRate));
  });
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    V s, c;
    sinCosHalfPi(load(halfWidth, k), s, c);
    store(sinHalf, k, s);
    store(cosHalf, k, c);
  });
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA { store(cosMiddle, k, cosPi(load(middle, k))); });
  amplitudes(block, count, 4, amplitude);
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    storePeaking(block, k, load(cosMiddle, k), load(sinHalf, k), load(cosHalf, k), load(amplitude, k), load(minT, k));
  });
}

}  // namespace Kernels
}  // namespace Dsp::Butterworth
