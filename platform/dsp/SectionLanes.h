#pragma once
// The coefficients of one section for several frames, one frame per lane, and the loop
// that runs a design kernel over a FrameBlock.

#include <cstring>

#include "platform/dsp/FrameBlock.h"
#include "platform/dsp/Pack.h"
#include "platform/dsp/VectorMath.h"

namespace Dsp {

using DesignVec = Pack<FrameBlock::Lanes / 2>;
using DesignMask = VectorMath::MaskOf<DesignVec>;

template <class V>
struct SectionLanes {
  V b0, b1, b2, a1, a2;
};

// The parameters of the frames; `valid` tells which lanes hold numbers only. Kernels
// compute every lane regardless: the coefficients of an invalid lane are discarded.
template <class V, int NumParams>
struct ParamLanes {
  V p[NumParams];
  VectorMath::MaskOf<V> valid;

  DSP_INLINE const V& operator[](int index) const { return p[index]; }
};

template <class V>
DSP_INLINE SectionLanes<V> wireLanes() {
  return {VectorMath::splat<V>(1.0), V{}, V{}, V{}, V{}};
}

template <class V>
DSP_INLINE SectionLanes<V> selectLanes(VectorMath::MaskOf<V> mask, const SectionLanes<V>& ifTrue,
                                   const SectionLanes<V>& ifFalse) {
  using VectorMath::select;
  return {select(mask, ifTrue.b0, ifFalse.b0), select(mask, ifTrue.b1, ifFalse.b1),
          select(mask, ifTrue.b2, ifFalse.b2), select(mask, ifTrue.a1, ifFalse.a1),
          select(mask, ifTrue.a2, ifFalse.a2)};
}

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

template <int NumParams, SectionLanes<DesignVec> (*Kernel)(const ParamLanes<DesignVec, NumParams>&)>
void designFramesWith(FrameBlock& block, int count) {
  static_assert(NumParams <= FrameBlock::MaxParams);
  using V = DesignVec;
  for (int k = 0; k < count; k += FrameBlock::Lanes) {
    ParamLanes<V, NumParams> in;
    in.valid = ~DesignMask{};
    for (int j = 0; j < NumParams; ++j) {
      in.p[j] = loadLanes<V>(&block.param[j][k]);
      in.valid &= VectorMath::isNumber(in.p[j]);
    }
    const SectionLanes<V> out = Kernel(in);
    storeLanes(&block.b0[k], out.b0);
    storeLanes(&block.b1[k], out.b1);
    storeLanes(&block.b2[k], out.b2);
    storeLanes(&block.a1[k], out.a1);
    storeLanes(&block.a2[k], out.a2);
    storeLanes(&block.valid[k], in.valid);
  }
}

}  // namespace Dsp
