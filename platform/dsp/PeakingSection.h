#pragma once
// The cookbook peaking section shared by the two bell designs:
// [(1 + A t) - 2 c z^-1 + (1 - A t) z^-2] / [(1 + t/A) - 2 c z^-1 + (1 - t/A) z^-2],
// with c the cosine term, t the bandwidth term and A = 10^(gain / 40).

#include "platform/dsp/DesignLimits.h"
#include "platform/dsp/SectionLanes.h"

namespace Dsp {

// t and c arrive as fractions t = tNum / tDen, c = cNum / tDen (tDen > 0), which leaves
// one division for the whole section. Below minT the band is too narrow to hear and the
// section is a wire.
DSP_INLINE void storePeaking(FrameBlock& block, int k, const DesignVec& cNum, DesignVec tNum, const DesignVec& tDen,
                             const DesignVec& amplitude, const DesignVec& minT) {
  using namespace VectorMath;
  using V = DesignVec;
  tNum = min(tNum, DesignLimits::kMaxBandwidthTerm * tDen);
  const V& a = amplitude;
  const V inverse = 1.0 / (a * tDen + tNum);
  const V a1 = -2.0 * a * cNum * inverse;
  const DesignMask audible = tNum >= minT * tDen;
  const V one = splat<V>(1.0), zero{};
  storeSection(block, k, select(audible, a * (tDen + a * tNum) * inverse, one), select(audible, a1, zero),
               select(audible, a * (tDen - a * tNum) * inverse, zero), select(audible, a1, zero),
               select(audible, (a * tDen - tNum) * inverse, zero));
}

}  // namespace Dsp
