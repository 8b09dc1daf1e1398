#include "platform/dsp/RBJ.h"

#include "platform/dsp/DesignLimits.h"
#include "platform/dsp/PeakingSection.h"
#include "platform/dsp/SectionLanes.h"

namespace Dsp::RBJ::Kernels {

using namespace VectorMath;
using V = DesignVec;

// alpha = sin w0 * sinh((ln 2 / 2) * BW * w0 / sin w0), handed on as a fraction.
void bandShelf(FrameBlock& block, int count) {
  constexpr double kHalfLn2 = 0.34657359027997265471;
  // Beyond this sinh argument alpha exceeds the bandwidth-term limit at any frequency.
  constexpr double kMaxSinhArgument = 30.0;
  constexpr double kEdgeMargin = 1e-8;
  markValid(block, count, 4);
  FrameValues w0, minT, sn, cs, sinhNum, sinhDen, amplitude;
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    const V inverseRate = DesignLimits::inverseSampleRate(load(block.param[0], k));
    store(w0, k, (2.0 * kPi) * DesignLimits::frequencyRatio(load(block.param[1], k), inverseRate));
    store(minT, k, DesignLimits::minBandwidthTerm(inverseRate));
  });
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    V s, c;
    sinCosPi(load(w0, k), s, c);
    store(sn, k, s);
    store(cs, k, c);
  });
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    // A negative width mirrors the poles outside the unit circle with the same magnitude
    // curve; its absolute value is the stable design of that curve.
    const V x = min(kHalfLn2 * abs(load(block.param[3], k)) * (load(w0, k) / load(sn, k)), splat<V>(kMaxSinhArgument));
    // sinh x: its series below 0.5, where (e^x - e^-x) / 2 would cancel; above,
    // (e^2x - 1) / (2 e^x), the denominator folded into the section's division.
    const V x2 = x * x;
    const V x4 = x2 * x2;
    const V series = x * ((1.0 + x2 * (1.0 / 6)) + x4 * ((1.0 / 120 + x2 * (1.0 / 5040))
        + x4 * ((1.0 / 362880 + x2 * (1.0 / 39916800)) + x4 * (1.0 / 6227020800))));
    const V e = exp(x);
    const DesignMask small = x < 0.5;
    store(sinhNum, k, select(small, series, e * e - 1.0));
    store(sinhDen, k, select(small, splat<V>(1.0), 2.0 * e));
  });
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    store(amplitude, k, DesignLimits::halfGainAmplitude(load(block.param[2], k)));
  });
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    const V den = load(sinhDen, k), s = load(sn, k), c = load(cs, k);
    // The half-gain points lie near (1 -+ cos w0) / alpha from 0 and pi. As they reach 0
    // or pi a pole approaches z = +-1 and would round onto it; alpha is held where the
    // nearer one is kEdgeMargin away, as the band shelf holds its edges.
    const V alphaLimit = (1.0 / kEdgeMargin) * (s * s / (1.0 + abs(c)));
    const V alphaNum = min(s * load(sinhNum, k), alphaLimit * den);
    storePeaking(block, k, c * den, alphaNum, den, load(amplitude, k), load(minT, k));
  });
}

}  // namespace Dsp::RBJ::Kernels
