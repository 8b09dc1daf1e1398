#pragma once
// Helpers of the design kernels. A kernel designs a run of frames in several passes
// over the block, each pass a loop over groups of FrameBlock::Lanes frames with a short
// chain of dependent operations, so that the processor overlaps many groups at once.

#include <cstring>

#include "platform/dsp/FrameBlock.h"
#include "platform/dsp/Pack.h"
#include "platform/dsp/VectorMath.h"

namespace Dsp {

using DesignVec = Pack<FrameBlock::Lanes / 2>;
using DesignMask = VectorMath::MaskOf<DesignVec>;

// One array of per-frame intermediate values of a kernel.
struct alignas(32) FrameValues {
  double value[FrameBlock::Frames];
};

template <class Lanes>
DSP_INLINE Lanes loadLanes(const void* from) {
  Lanes v;
  std::memcpy(v.v, from, sizeof v.v);
  return v;
}

template <class Lanes>
DSP_INLINE void storeLanes(void* to, const Lanes& v) {
  std::memcpy(to, v.v, sizeof v.v);
}

DSP_INLINE DesignVec load(const double* values, int k) { return loadLanes<DesignVec>(values + k); }
DSP_INLINE DesignVec load(const FrameValues& values, int k) { return load(values.value, k); }
DSP_INLINE void store(FrameValues& values, int k, const DesignVec& v) { storeLanes(values.value + k, v); }

template <class Pass>
DSP_INLINE void eachGroup(int count, Pass pass) {
  for (int k = 0; k < count; k += FrameBlock::Lanes) pass(k);
}

// Frames whose parameters are all numbers; kernels compute every frame regardless and
// the coefficients of the others are discarded.
DSP_INLINE void markValid(FrameBlock& block, int count, int numParams) {
  eachGroup(count, [&](int k) DSP_INLINE_LAMBDA {
    DesignMask valid = ~DesignMask{};
    for (int j = 0; j < numParams; ++j) valid &= VectorMath::isNumber(load(block.param[j], k));
    storeLanes(&block.valid[k], valid);
  });
}

DSP_INLINE void storeSection(FrameBlock& block, int k, const DesignVec& b0, const DesignVec& b1, const DesignVec& b2,
                             const DesignVec& a1, const DesignVec& a2) {
  storeLanes(&block.b0[k], b0);
  storeLanes(&block.b1[k], b1);
  storeLanes(&block.b2[k], b2);
  storeLanes(&block.a1[k], a1);
  storeLanes(&block.a2[k], a2);
}

}  // namespace Dsp
