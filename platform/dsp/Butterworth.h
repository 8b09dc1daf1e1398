#pragma once
// The first-order Butterworth designs: low pass, high pass, low shelf, high shelf and
// band shelf. The template argument is the highest order the design supports; only
// first order exists, and the "Order" parameter is accepted but always designs order 1.

#include "platform/dsp/DesignDescriptor.h"

namespace Dsp::Butterworth {

namespace Kernels {
void lowPass(FrameBlock& block, int count);
void highPass(FrameBlock& block, int count);
void lowShelf(FrameBlock& block, int count);
void highShelf(FrameBlock& block, int count);
void bandShelf(FrameBlock& block, int count);
}  // namespace Kernels

namespace Design {

inline constexpr ParamInfo kSampleRate{"Sample Rate", 44100.0};
inline constexpr ParamInfo kOrder{"Order", 1.0};
inline constexpr ParamInfo kCutoff{"Cutoff Frequency", 1000.0};
inline constexpr ParamInfo kCenter{"Center Frequency", 1000.0};
inline constexpr ParamInfo kBandwidthHz{"Bandwidth (Hz)", 1000.0};
inline constexpr ParamInfo kGain{"Gain", 6.0};

inline constexpr ParamInfo kPassParams[] = {kSampleRate, kOrder, kCutoff};
inline constexpr ParamInfo kShelfParams[] = {kSampleRate, kOrder, kCutoff, kGain};
inline constexpr ParamInfo kBandShelfParams[] = {kSampleRate, kOrder, kCenter, kBandwidthHz, kGain};

// 0 "Sample Rate", 1 "Order", 2 "Cutoff Frequency".
template <int MaxOrder>
struct LowPass {
  static_assert(MaxOrder == 1, "only first-order Butterworth designs exist");
  static constexpr DesignDescriptor descriptor{"Butterworth Low Pass", 3, kPassParams, true, &Kernels::lowPass};
};

// 0 "Sample Rate", 1 "Order", 2 "Cutoff Frequency". Inverts polarity: H(-1) = -1.
template <int MaxOrder>
struct HighPass {
  static_assert(MaxOrder == 1, "only first-order Butterworth designs exist");
  static constexpr DesignDescriptor descriptor{"Butterworth High Pass", 3, kPassParams, true, &Kernels::highPass};
};

// 0 "Sample Rate", 1 "Order", 2 "Cutoff Frequency", 3 "Gain". H(-1) = -1.
template <int MaxOrder>
struct LowShelf {
  static_assert(MaxOrder == 1, "only first-order Butterworth designs exist");
  static constexpr DesignDescriptor descriptor{"Butterworth Low Shelf", 4, kShelfParams, true, &Kernels::lowShelf};
};

// 0 "Sample Rate", 1 "Order", 2 "Cutoff Frequency", 3 "Gain". H(-1) = -10^(gain/20).
template <int MaxOrder>
struct HighShelf {
  static_assert(MaxOrder == 1, "only first-order Butterworth designs exist");
  static constexpr DesignDescriptor descriptor{"Butterworth High Shelf", 4, kShelfParams, true, &Kernels::highShelf};
};

// 0 "Sample Rate", 1 "Order", 2 "Center Frequency", 3 "Bandwidth (Hz)", 4 "Gain".
// The centre is the arithmetic middle of the band edges, where the gain is half in dB.
template <int MaxOrder>
struct BandShelf {
  static_assert(MaxOrder == 1, "only first-order Butterworth designs exist");
  static constexpr DesignDescriptor descriptor{"Butterworth Band Shelf", 5, kBandShelfParams, false,
                                               &Kernels::bandShelf};
};

}  // namespace Design
}  // namespace Dsp::Butterworth
