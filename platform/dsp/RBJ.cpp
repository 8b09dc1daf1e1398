#include "platform/dsp/RBJ.h"

#include "platform/dsp/DesignLimits.h"
#include "platform/dsp/PeakingSection.h"
#include "platform/dsp/SectionLanes.h"

namespace Dsp::RBJ {
namespace {

using namespace VectorMath;
using V = DesignVec;

// alpha = sin w0 * sinh((ln 2 / 2) * BW * w0 / sin w0), handed on as a fraction.
DSP_INLINE SectionLanes<V> bandShelfLanes(const ParamLanes<V, 4>& p) {
  constexpr double kHalfLn2 = 0.34657359027997265471;
  // Beyond this sinh argument alpha exceeds the bandwidth-term limit at any frequency.
  constexpr double kMaxSinhArgument = 30.0;
  const V inverseRate = DesignLimits::inverseSampleRate(p[0]);
  const V w0 = (2.0 * kPi) * DesignLimits::frequencyRatio(p[1], inverseRate);
  V sn, cs;
  sinCosPi(w0, sn, cs);
  // A negative width mirrors the poles outside the unit circle with the same magnitude
  // curve; its absolute value is the stable design of that curve.
  const V x = min(kHalfLn2 * abs(p[3]) * (w0 / sn), splat<V>(kMaxSinhArgument));
  // sinh x: its series below 0.5, where (e^x - e^-x) / 2 would cancel; above,
  // (e^2x - 1) / (2 e^x) with the denominator folded into the section's division.
  const V x2 = x * x;
  const V series = x * (1.0 + x2 * (1.0 / 6 + x2 * (1.0 / 120 + x2 * (1.0 / 5040 + x2 * (1.0 / 362880
      + x2 * (1.0 / 39916800 + x2 * (1.0 / 6227020800)))))));
  const V e = exp(x);
  const MaskOf<V> small = x < 0.5;
  const V sinhNum = select(small, series, e * e - 1.0);
  const V sinhDen = select(small, splat<V>(1.0), 2.0 * e);
  return peakingLanes<V>(cs * sinhDen, sn * sinhNum, sinhDen, DesignLimits::halfGainAmplitude(p[2]),
                         DesignLimits::minBandwidthTerm(inverseRate));
}

}  // namespace

namespace Kernels {
void bandShelf(FrameBlock& block, int count) { designFramesWith<4, bandShelfLanes>(block, count); }
}  // namespace Kernels

}  // namespace Dsp::RBJ
