// The elementary functions of the design kernels against the standard library over
// the ranges the designs use them on.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>

#include "platform/dsp/VectorMath.h"

namespace {

using V = Dsp::Pack<2>;
using namespace Dsp::VectorMath;

constexpr double kUlp = 0x1.0p-52;

// Runs `f` on lanes of `count` points spread over [lo, hi] (both ends included) and
// checks every lane against `expected` within `ulps` of max(|expected|, floor).
void sweep(double lo, double hi, const std::function<V(const V&)>& f, double (*expected)(double), double ulps,
           double floor) {
  constexpr int kCount = 4001;
  for (int i = 0; i < kCount; i += 4) {
    V x;
    for (int lane = 0; lane < 4; ++lane)
      x.v[lane / 2][lane % 2] = lo + (hi - lo) * std::min(i + lane, kCount - 1) / (kCount - 1);
    const V y = f(x);
    for (int lane = 0; lane < 4; ++lane) {
      const double at = x.v[lane / 2][lane % 2];
      const double want = expected(at);
      EXPECT_NEAR(y.v[lane / 2][lane % 2], want, ulps * kUlp * std::max(std::abs(want), floor)) << at;
    }
  }
}

double stdSin(double x) { return std::sin(x); }
double stdCos(double x) { return std::cos(x); }
double stdExp(double x) { return std::exp(x); }

TEST(VectorMath, SineAndCosineUpToHalfPi) {
  sweep(0.0, kHalfPiHi, [](const V& x) { V s, c; sinCosHalfPi(x, s, c); return s; }, stdSin, 2, 0.0);
  sweep(0.0, kHalfPiHi, [](const V& x) { V s, c; sinCosHalfPi(x, s, c); return c; }, stdCos, 2, 1e-16);
}

// The sine stays exact relative to its value (small angles matter); the cosine is
// exact to a few units of 1, which is what a cosine term of a section needs.
TEST(VectorMath, SineAndCosineUpToPi) {
  sweep(0.0, kPiHi, [](const V& x) { V s, c; sinCosPi(x, s, c); return s; }, stdSin, 2, 1e-16);
  sweep(0.0, kPiHi, [](const V& x) { V s, c; sinCosPi(x, s, c); return c; }, stdCos, 3, 1.0);
  sweep(0.0, kPiHi, [](const V& x) { return cosPi(x); }, stdCos, 3, 1.0);
}

TEST(VectorMath, ExponentialOverTheGainAndBandwidthRanges) {
  sweep(-7.0, 7.0, [](const V& x) { return Dsp::VectorMath::exp(x); }, stdExp, 2, 0.0);
  sweep(-700.0, 700.0, [](const V& x) { return Dsp::VectorMath::exp(x); }, stdExp, 2, 0.0);
  EXPECT_EQ(Dsp::VectorMath::exp(V::splat(0.0)).v[0][0], 1.0);
}

}  // namespace
