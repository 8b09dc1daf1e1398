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
template <class V>
DSP_INLINE SectionLanes<V> peakingLanes(V cNum, V tNum, V tDen, V amplitude, V minT) {
  tNum = VectorMath::min(tNum, DesignLimits::kMaxBandwidthTerm * tDen);
  const V a = amplitude;
  const V inverse = 1.0 / (a * tDen + tNum);
  const V a1 = -2.0 * a * cNum * inverse;
  const SectionLanes<V> bell{a * (tDen + a * tNum) * inverse, a1, a * (tDen - a * tNum) * inverse, a1,
                             (a * tDen - tNum) * inverse};
  return selectLanes<V>(tNum >= minT * tDen, bell, wireLanes<V>());
}

}  // namespace Dsp
