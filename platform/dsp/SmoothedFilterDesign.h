#pragma once
// The smoothed filter of one design, for Channels channels with State histories. Only
// two channels in direct form II exist.

#include <type_traits>

#include "platform/dsp/DirectFormII.h"
#include "platform/dsp/SmoothedFilter.h"

namespace Dsp {

template <class Design, int Channels, class State>
class SmoothedFilterDesign final : public SmoothedFilter {
  static_assert(Channels == 2, "filters process two channels");
  static_assert(std::is_same_v<State, DirectFormII>, "filters keep direct form II state");
  static_assert(Design::descriptor.numParams <= FrameBlock::MaxParams);

public:
  explicit SmoothedFilterDesign(int transitionSamples) : SmoothedFilter(Design::descriptor, transitionSamples) {}
};

}  // namespace Dsp
