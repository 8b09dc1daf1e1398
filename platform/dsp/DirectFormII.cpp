#include "platform/dsp/DirectFormII.h"

#include <cmath>

namespace Dsp {

namespace {
Vec2 splat(double x) { return Vec2{x, x}; }
constexpr Vec2 kGuard = {DirectFormII::kDenormalGuard, DirectFormII::kDenormalGuard};

// A channel whose history is no longer finite (after an input sample that was none, or an
// overflow) would give nothing but NaN from then on: it starts again from silence. The other
// channel keeps its history.
void clearNonFiniteChannels(Vec2& v1, Vec2& v2) {
  for (int lane = 0; lane < 2; ++lane) {
    if (!std::isfinite(v1[lane]) || !std::isfinite(v2[lane])) {
      v1[lane] = 0.0;
      v2[lane] = 0.0;
    }
  }
}
}  // namespace

void DirectFormII::reset() {
  mV1 = Vec2{};
  mV2 = Vec2{};
}

void DirectFormII::process(const BiquadCoefficients& c, bool firstOrder, int count, double* left, double* right) {
  if (firstOrder)
    runFixed<true>(c, count, left, right);
  else
    runFixed<false>(c, count, left, right);
}

void DirectFormII::process(const FrameBlock& block, bool firstOrder, int count, double* left, double* right) {
  if (firstOrder)
    runVarying<true>(block, count, left, right);
  else
    runVarying<false>(block, count, left, right);
}

// The older state term is subtracted first so that only one multiply and one subtract
// lie on the recursion's critical path.
template <bool FirstOrder>
void DirectFormII::runFixed(const BiquadCoefficients& c, int count, double* left, double* right) {
  const Vec2 b0 = splat(c.b0), b1 = splat(c.b1), b2 = splat(c.b2), a1 = splat(c.a1), a2 = splat(c.a2);
  Vec2 v1 = mV1, v2 = mV2;
  for (int n = 0; n < count; ++n) {
    const Vec2 x = {left[n], right[n]};
    Vec2 w, y;
    if constexpr (FirstOrder) {
      w = (x + kGuard) - a1 * v1;
      y = b0 * w + b1 * v1;
    } else {
      w = ((x + kGuard) - a2 * v2) - a1 * v1;
      y = b0 * w + b1 * v1 + b2 * v2;
      v2 = v1;
    }
    v1 = w;
    left[n] = y[0];
    right[n] = y[1];
  }
  clearNonFiniteChannels(v1, v2);
  mV1 = v1;
  mV2 = v2;
}

template <bool FirstOrder>
void DirectFormII::runVarying(const FrameBlock& block, int count, double* left, double* right) {
  Vec2 v1 = mV1, v2 = mV2;
  for (int n = 0; n < count; ++n) {
    const Vec2 x = {left[n], right[n]};
    const Vec2 b0 = splat(block.b0[n]), b1 = splat(block.b1[n]), a1 = splat(block.a1[n]);
    Vec2 w, y;
    if constexpr (FirstOrder) {
      w = (x + kGuard) - a1 * v1;
      y = b0 * w + b1 * v1;
    } else {
      const Vec2 b2 = splat(block.b2[n]), a2 = splat(block.a2[n]);
      w = ((x + kGuard) - a2 * v2) - a1 * v1;
      y = b0 * w + b1 * v1 + b2 * v2;
      v2 = v1;
    }
    v1 = w;
    left[n] = y[0];
    right[n] = y[1];
  }
  clearNonFiniteChannels(v1, v2);
  mV1 = v1;
  mV2 = v2;
}

}  // namespace Dsp
