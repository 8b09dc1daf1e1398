/*
 * Designs a single setting with the block kernel: one group of lanes is filled with equal values,
 * the smallest count a designer accepts, and lane 0 is read back.
 */
#include "platform/dsp/DesignDescriptor.h"

namespace Dsp {

std::optional<BiquadCoefficients> designCoefficients(const DesignDescriptor& design, const Params& params) {
  FrameBlock block;
  for (int j = 0; j < design.numParams; ++j)
    for (int k = 0; k < FrameBlock::Lanes; ++k) block.param[j][k] = params[j];
  design.designFrames(block, FrameBlock::Lanes);
  if (block.valid[0] == 0) return std::nullopt;
  return BiquadCoefficients{block.b0[0], block.b1[0], block.b2[0], block.a1[0], block.a2[0]};
}

}  // namespace Dsp
