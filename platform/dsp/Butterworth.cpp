#include "platform/dsp/Butterworth.h"

#include "platform/dsp/DesignLimits.h"
#include "platform/dsp/PeakingSection.h"
#include "platform/dsp/SectionLanes.h"

namespace Dsp::Butterworth {
namespace {

using namespace VectorMath;
using V = DesignVec;
using Section = SectionLanes<V>;

// Parameter indices shared by every Butterworth design.
constexpr int kRate = 0;
constexpr int kFrequency = 2;

// Sine and cosine of pi fc / fs; their ratio K is the prewarped cutoff, kept as a
// fraction to save divisions.
struct Prewarped {
  V s, c;
};

DSP_INLINE Prewarped prewarp(const V& rate, const V& frequency) {
  Prewarped k;
  sinCosHalfPi(kPi * DesignLimits::frequencyRatio(frequency, DesignLimits::inverseSampleRate(rate)), k.s, k.c);
  return k;
}

// b0 = b1 = K / (1 + K), a1 = -(1 - K) / (1 + K).
DSP_INLINE Section lowPassLanes(const ParamLanes<V, 3>& p) {
  const Prewarped k = prewarp(p[kRate], p[kFrequency]);
  const V inverse = 1.0 / (k.c + k.s);
  const V b = k.s * inverse;
  return {b, b, V{}, (k.s - k.c) * inverse, V{}};
}

// b0 = -1 / (1 + K), b1 = 1 / (1 + K): the textbook magnitude with inverted polarity.
DSP_INLINE Section highPassLanes(const ParamLanes<V, 3>& p) {
  const Prewarped k = prewarp(p[kRate], p[kFrequency]);
  const V inverse = 1.0 / (k.c + k.s);
  const V b = k.c * inverse;
  return {-b, b, V{}, (k.s - k.c) * inverse, V{}};
}

// b0 = -g (1 - g K) / (g + K), b1 = g (1 + g K) / (g + K), a1 = -(g - K) / (g + K).
DSP_INLINE Section lowShelfLanes(const ParamLanes<V, 4>& p) {
  const Prewarped k = prewarp(p[kRate], p[kFrequency]);
  const V g = DesignLimits::halfGainAmplitude(p[3]);
  const V gs = g * k.s, gc = g * k.c;
  const V inverse = 1.0 / (gc + k.s);
  return {-g * (k.c - gs) * inverse, g * (k.c + gs) * inverse, V{}, (k.s - gc) * inverse, V{}};
}

// b0 = -g (g - K) / (1 + g K), b1 = g (g + K) / (1 + g K), a1 = -(1 - g K) / (1 + g K).
DSP_INLINE Section highShelfLanes(const ParamLanes<V, 4>& p) {
  const Prewarped k = prewarp(p[kRate], p[kFrequency]);
  const V g = DesignLimits::halfGainAmplitude(p[3]);
  const V gs = g * k.s, gc = g * k.c;
  const V inverse = 1.0 / (k.c + gs);
  return {-g * (gc - k.s) * inverse, g * (gc + k.s) * inverse, V{}, (gs - k.c) * inverse, V{}};
}

// Band edges in radians per sample, kept just inside (0, pi): the tangent of the half
// width is the bandwidth term, cos(middle) / cos(half width) the cosine term.
DSP_INLINE Section bandShelfLanes(const ParamLanes<V, 5>& p) {
  constexpr double kEdgeMargin = 1e-8;
  const V inverseRate = DesignLimits::inverseSampleRate(p[kRate]);
  const V center = (2.0 * kPi) * DesignLimits::frequencyRatio(p[kFrequency], inverseRate);
  // A negative width has the magnitude curve of its absolute value, and only the
  // absolute value keeps the poles inside the unit circle. Beyond the sample rate the
  // band covers everything anyway.
  const V width = (2.0 * kPi) * min(abs(p[3]) * inverseRate, splat<V>(1.0));
  const V lowerRaw = center - width * 0.5;
  const V upper = min(lowerRaw + width, splat<V>(kPi - kEdgeMargin));
  const V lower = max(lowerRaw, splat<V>(kEdgeMargin));
  V sinHalf, cosHalf, sinMiddle, cosMiddle;
  sinCosHalfPi((upper - lower) * 0.5, sinHalf, cosHalf);
  sinCosPi((upper + lower) * 0.5, sinMiddle, cosMiddle);
  return peakingLanes<V>(cosMiddle, sinHalf, cosHalf, DesignLimits::halfGainAmplitude(p[4]),
                         DesignLimits::minBandwidthTerm(inverseRate));
}

}  // namespace

namespace Kernels {
void lowPass(FrameBlock& block, int count) { designFramesWith<3, lowPassLanes>(block, count); }
void highPass(FrameBlock& block, int count) { designFramesWith<3, highPassLanes>(block, count); }
void lowShelf(FrameBlock& block, int count) { designFramesWith<4, lowShelfLanes>(block, count); }
void highShelf(FrameBlock& block, int count) { designFramesWith<4, highShelfLanes>(block, count); }
void bandShelf(FrameBlock& block, int count) { designFramesWith<5, bandShelfLanes>(block, count); }
}  // namespace Kernels

}  // namespace Dsp::Butterworth
