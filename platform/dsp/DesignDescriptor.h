#pragma once
// What a filter object needs to know about its design: name, parameters, and the
// kernel that designs a run of frames.

#include <optional>

#include "platform/dsp/BiquadCoefficients.h"
#include "platform/dsp/FrameBlock.h"
#include "platform/dsp/Params.h"

namespace Dsp {

struct DesignDescriptor {
  const char* name;
  int numParams;
  const ParamInfo* params;
  bool firstOrder;  // b2 = a2 = 0 in every frame
  FrameDesigner designFrames;
};

// The coefficients for one parameter set, or nothing when a parameter is not a number.
std::optional<BiquadCoefficients> designCoefficients(const DesignDescriptor& design, const Params& params);

template <class Design>
std::optional<BiquadCoefficients> designCoefficients(const Params& params) {
  return designCoefficients(Design::descriptor, params);
}

}  // namespace Dsp
