#pragma once
// Direct form II state of a section for two channels, both held in one two-lane vector
// so that every frame runs both channels through one recursion:
// w = x - a1 v1 - a2 v2, y = b0 w + b1 v1 + b2 v2, v2 = v1, v1 = w.
// Each recursion input gets a constant 1e-30, which keeps the state out of denormal
// numbers when the input falls silent and lies far below the rounding of any audible
// signal. It is constant rather than alternating: no design here has a negative gain at
// DC, so the offset a section passes on can never cancel the next section's own.

#include "platform/dsp/BiquadCoefficients.h"
#include "platform/dsp/FrameBlock.h"
#include "platform/dsp/Vec2.h"

namespace Dsp {

class DirectFormII {
public:
  static constexpr double kDenormalGuard = 1e-30;

  // Clears the history.
  void reset();

  // Frames [0, count) of both channels, in place, through fixed coefficients. firstOrder
  // skips the b2 and a2 terms, which are zero for first-order designs. A channel whose
  // history is no longer finite at the end of the call starts the next one from silence.
  void process(const BiquadCoefficients& c, bool firstOrder, int count, double* left, double* right);

  // The same with frame k using the coefficients of frame k of the block (count <= Frames).
  void process(const FrameBlock& block, bool firstOrder, int count, double* left, double* right);

private:
  template <bool FirstOrder>
  void runFixed(const BiquadCoefficients& c, int count, double* left, double* right);
  template <bool FirstOrder>
  void runVarying(const FrameBlock& block, int count, double* left, double* right);

  Vec2 mV1{};
  Vec2 mV2{};
};

}  // namespace Dsp
