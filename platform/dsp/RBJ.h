#pragma once
// The peaking filter of the RBJ audio-EQ cookbook, A = 10^(gain / 40).

#include "platform/dsp/DesignDescriptor.h"

namespace Dsp::RBJ {

namespace Kernels {
void bandShelf(FrameBlock& block, int count);
}  // namespace Kernels

namespace Design {

inline constexpr ParamInfo kBandShelfParams[] = {
    {"Sample Rate", 44100.0}, {"Center Frequency", 1000.0}, {"Gain", 6.0}, {"Bandwidth (Octaves)", 1.0}};

// 0 "Sample Rate", 1 "Center Frequency", 2 "Gain", 3 "Bandwidth (Octaves)".
struct BandShelf {
  static constexpr DesignDescriptor descriptor{"RBJ Band Shelf", 4, kBandShelfParams, false, &Kernels::bandShelf};
};

}  // namespace Design
}  // namespace Dsp::RBJ
