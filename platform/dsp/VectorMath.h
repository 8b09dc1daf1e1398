#pragma once
// The elementary functions the designs need, written branch-free on packs of lanes so
// one call designs several frames at once. Each function states the argument range on
// which it is exact to about 1e-16; callers clamp first.

#include <cstdint>

#include "platform/dsp/Pack.h"

namespace Dsp::VectorMath {

template <class V>
using MaskOf = decltype(V{} < V{});

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kPiHi = 3.141592653589793116;      // nearest double to pi
inline constexpr double kPiLo = 1.2246467991473531772e-16;  // pi - kPiHi
inline constexpr double kHalfPiHi = 1.570796326794896558;
inline constexpr double kHalfPiLo = 6.123233995736765886e-17;
inline constexpr double kQuarterPi = 0.78539816339744830962;

template <class V>
DSP_INLINE V splat(double x) {
  return V::splat(x);
}
// min and max (on the packs) are a < b ? a : b and a > b ? a : b: NaN in a gives b.
// A NaN clamps to lo.
template <class V>
DSP_INLINE V clamp(const V& x, double lo, double hi) {
  return min(max(x, splat<V>(lo)), splat<V>(hi));
}
template <class V>
DSP_INLINE V abs(const V& x) {
  return select(x < 0.0, -x, x);
}
// All ones in the lanes that hold a number (not NaN).
template <class V>
DSP_INLINE MaskOf<V> isNumber(const V& x) {
  return x == x;
}

// Taylor series of sin and cos, exact to rounding for |y| <= pi/4, evaluated in
// Estrin's scheme to keep the dependency chains short.
template <class V>
DSP_INLINE void sinCosQuarter(const V& y, V& s, V& c) {
  const V u = y * y;
  const V u2 = u * u;
  const V u4 = u2 * u2;
  const V sinLow = (1.0 + u * (-1.0 / 6)) + u2 * (1.0 / 120 + u * (-1.0 / 5040));
  const V sinHigh = (1.0 / 362880 + u * (-1.0 / 39916800)) + u2 * (1.0 / 6227020800 + u * (-1.0 / 1307674368000));
  s = y * (sinLow + u4 * sinHigh);
  const V cosLow = (1.0 + u * (-1.0 / 2)) + u2 * (1.0 / 24 + u * (-1.0 / 720));
  const V cosHigh = (1.0 / 40320 + u * (-1.0 / 3628800)) + u2 * (1.0 / 479001600 + u * (-1.0 / 87178291200));
  c = cosLow + u4 * (cosHigh + u4 * (1.0 / 20922789888000));
}

// 0 <= x <= pi/2; the upper half reflects about pi/4 so both results stay exact.
template <class V>
DSP_INLINE void sinCosHalfPi(const V& x, V& s, V& c) {
  const MaskOf<V> upper = x > kQuarterPi;
  const V y = select(upper, (kHalfPiHi - x) + kHalfPiLo, x);
  V sy, cy;
  sinCosQuarter(y, sy, cy);
  s = select(upper, cy, sy);
  c = select(upper, sy, cy);
}

// 0 <= x <= pi.
template <class V>
DSP_INLINE void sinCosPi(const V& x, V& s, V& c) {
  const MaskOf<V> upper = x > kHalfPiHi;
  const V y = select(upper, (kPiHi - x) + kPiLo, x);
  V cy;
  sinCosHalfPi(y, s, cy);
  c = select(upper, -cy, cy);
}

// 0 <= x <= pi: sin(pi/2 - x) by its Taylor series, exact to rounding on [-pi/2, pi/2].
template <class V>
DSP_INLINE V cosPi(const V& x) {
  const V e = (kHalfPiHi - x) + kHalfPiLo;
  const V u = e * e;
  const V u2 = u * u;
  const V u4 = u2 * u2;
  const V u8 = u4 * u4;
  const V low = ((1.0 + u * (-1.0 / 6)) + u2 * (1.0 / 120 + u * (-1.0 / 5040)))
      + u4 * ((1.0 / 362880 + u * (-1.0 / 39916800)) + u2 * (1.0 / 6227020800 + u * (-1.0 / 1307674368000)));
  const V high = ((1.0 / 355687428096000 + u * (-1.0 / 121645100408832000))
      + u2 * (1.0 / 51090942171709440000.0 + u * (-1.0 / 25852016738884976640000.0)));
  return e * (low + u8 * high);
}

// |x| <= 700.
template <class V>
DSP_INLINE V exp(const V& x) {
  constexpr double kLog2e = 1.4426950408889634074;
  constexpr double kLn2Hi = 6.93147180369123816490e-01;  // high bits of ln 2: k * kLn2Hi is exact
  constexpr double kLn2Lo = 1.90821492927058770002e-10;
  constexpr double kRound = 6755399441055744.0;          // 1.5 * 2^52: adding it rounds to an integer
  const V shifted = x * kLog2e + kRound;
  const V kd = shifted - kRound;
  const V r = (x - kd * kLn2Hi) - kd * kLn2Lo;  // |r| <= ln2 / 2
  const V r2 = r * r;
  const V r4 = r2 * r2;
  const V r8 = r4 * r4;
  const V p0 = (1.0 + r) + r2 * (1.0 / 2 + r * (1.0 / 6));
  const V p1 = (1.0 / 24 + r * (1.0 / 120)) + r2 * (1.0 / 720 + r * (1.0 / 5040));
  const V p2 = (1.0 / 40320 + r * (1.0 / 362880)) + r2 * (1.0 / 3628800 + r * (1.0 / 39916800));
  const V p3 = 1.0 / 479001600 + r * (1.0 / 6227020800);
  const V p = (p0 + r4 * p1) + r8 * (p2 + r4 * p3);
  // 2^k from the integer that the rounding left in the low bits of `shifted`.
  const auto k = toBits(shifted) - toBits(splat<V>(kRound));
  return p * fromBits((k + 1023) << 52);
}

}  // namespace Dsp::VectorMath
