#pragma once
// Where the closed-form designs stop being sound, and what they do instead. Applied to
// every designed frame, so glides between sound settings stay sound too.

#include "platform/dsp/VectorMath.h"

namespace Dsp::DesignLimits {

// Sample rates outside this range are taken as its nearest end.
inline constexpr double kMinSampleRate = 1.0;
inline constexpr double kMaxSampleRate = 1.0e8;

// Every frequency is kept within (0, Nyquist) as a fraction of the sample rate, so each
// design keeps its poles inside the unit circle at any rate.
inline constexpr double kMinFrequencyRatio = 1.0e-7;
inline constexpr double kMaxFrequencyRatio = 0.49;

// Gains beyond this push coefficients towards overflow; far outside any use.
inline constexpr double kMaxGainDb = 120.0;

// A bell narrower than this cannot be heard but would put its poles next to the unit
// circle: below it the section is a wire.
inline constexpr double kMinAudibleBandwidthHz = 0.01;

// Bandwidth term of a bell (tan of half the band, or the cookbook's alpha): beyond this
// the band covers the whole spectrum and its poles would round onto z = +-1.
inline constexpr double kMaxBandwidthTerm = 1.0e4;

template <class V>
DSP_INLINE V inverseSampleRate(V fs) {
  return 1.0 / VectorMath::clamp(fs, kMinSampleRate, kMaxSampleRate);
}

template <class V>
DSP_INLINE V frequencyRatio(V frequency, V inverseSampleRate) {
  return VectorMath::clamp(frequency * inverseSampleRate, kMinFrequencyRatio, kMaxFrequencyRatio);
}

// 10^(gain / 40): the amplitude at a band edge or a shelf's midpoint.
template <class V>
DSP_INLINE V halfGainAmplitude(V gainDb) {
  constexpr double kLn10Over40 = 0.057564627324851142100;
  return VectorMath::exp(VectorMath::clamp(gainDb, -kMaxGainDb, kMaxGainDb) * kLn10Over40);
}

// The bandwidth term of a band kMinAudibleBandwidthHz wide.
template <class V>
DSP_INLINE V minBandwidthTerm(V inverseSampleRate) {
  return (VectorMath::kPi * kMinAudibleBandwidthHz) * inverseSampleRate;
}

}  // namespace Dsp::DesignLimits
