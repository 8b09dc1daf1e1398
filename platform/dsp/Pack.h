/*
 * Lets a design kernel be written like scalar code while it works on 2N frames. Comparing two
 * Packs yields a MaskPack of the same width, and select uses that mask to choose between results
 * already computed for every lane, so no lane needs a branch. toBits and fromBits move values to
 * integer lanes and back for work on the bit pattern of a double.
 */
#pragma once
// N two-lane vectors used as one value of 2N lanes. Every operation is applied to each
// vector in turn, so a design kernel written on packs carries N independent dependency
// chains side by side and the processor overlaps their latencies.

#include <cstdint>

#include "platform/dsp/Vec2.h"

// For the small helpers of the design kernels: they must melt into the kernel so that
// their vectors stay in registers.
#define DSP_INLINE [[gnu::always_inline]] inline
// The GNU spelling is needed after a lambda's parameter list, where a standard attribute would
// apply to the function type instead of the function.
#define DSP_INLINE_LAMBDA __attribute__((always_inline))

namespace Dsp {

template <int N>
struct MaskPack {
  // A comparison sets a lane to all ones or to zero. This is what lets ~ act as a logical not; a
  // lane holding 1 would stay non-zero after it.
  Mask2 v[N];

  DSP_INLINE friend MaskPack operator&(MaskPack a, const MaskPack& b) {
    for (int i = 0; i < N; ++i) a.v[i] &= b.v[i];
    return a;
  }
  DSP_INLINE friend MaskPack operator|(MaskPack a, const MaskPack& b) {
    for (int i = 0; i < N; ++i) a.v[i] |= b.v[i];
    return a;
  }
  DSP_INLINE friend MaskPack operator~(MaskPack a) {
    for (int i = 0; i < N; ++i) a.v[i] = ~a.v[i];
    return a;
  }
  DSP_INLINE MaskPack& operator&=(const MaskPack& b) { return *this = *this & b; }
  // Integer addition on each 64-bit lane, with the same number added to all of them.
  DSP_INLINE friend MaskPack operator+(MaskPack a, std::int64_t b) {
    for (int i = 0; i < N; ++i) a.v[i] += b;
    return a;
  }
  DSP_INLINE friend MaskPack operator-(MaskPack a, const MaskPack& b) {
    for (int i = 0; i < N; ++i) a.v[i] -= b.v[i];
    return a;
  }
  // The count applies to every lane and must lie in 0..63.
  DSP_INLINE friend MaskPack operator<<(MaskPack a, int bits) {
    for (int i = 0; i < N; ++i) a.v[i] <<= bits;
    return a;
  }
};

template <int N>
struct Pack {
  Vec2 v[N];

  DSP_INLINE static Pack splat(double x) {
    Pack p;
    for (int i = 0; i < N; ++i) p.v[i] = Vec2{x, x};
    return p;
  }

// Each use defines three operators: pack with pack, and pack with a scalar on either side. Operand
// order is kept, which matters for - and /: 1.0 / p gives the reciprocal of each lane.
#define DSP_PACK_ARITHMETIC(op)                                     \
  DSP_INLINE friend Pack operator op(Pack a, const Pack& b) {                  \
    for (int i = 0; i < N; ++i) a.v[i] = a.v[i] op b.v[i];          \
    return a;                                                       \
  }                                                                 \
  DSP_INLINE friend Pack operator op(Pack a, double b) {                       \
    for (int i = 0; i < N; ++i) a.v[i] = a.v[i] op b;               \
    return a;                                                       \
  }                                                                 \
  DSP_INLINE friend Pack operator op(double a, Pack b) {                       \
    for (int i = 0; i < N; ++i) b.v[i] = a op b.v[i];               \
    return b;                                                       \
  }
  DSP_PACK_ARITHMETIC(+)
  DSP_PACK_ARITHMETIC(-)
  DSP_PACK_ARITHMETIC(*)
  DSP_PACK_ARITHMETIC(/)
#undef DSP_PACK_ARITHMETIC

#define DSP_PACK_COMPARISON(op)                                     \
  DSP_INLINE friend MaskPack<N> operator op(const Pack& a, const Pack& b) {    \
    MaskPack<N> m;                                                  \
    for (int i = 0; i < N; ++i) m.v[i] = a.v[i] op b.v[i];          \
    return m;                                                       \
  }                                                                 \
  DSP_INLINE friend MaskPack<N> operator op(const Pack& a, double b) {         \
    MaskPack<N> m;                                                  \
    for (int i = 0; i < N; ++i) m.v[i] = a.v[i] op b;               \
    return m;                                                       \
  }
  DSP_PACK_COMPARISON(<)
  DSP_PACK_COMPARISON(>)
  DSP_PACK_COMPARISON(>=)
  DSP_PACK_COMPARISON(==)
#undef DSP_PACK_COMPARISON

  DSP_INLINE friend Pack operator-(Pack a) {
    // Flips the sign bit, so 0.0 becomes -0.0, which 0.0 - a would not give.
    for (int i = 0; i < N; ++i) a.v[i] = -a.v[i];
    return a;
  }
};

namespace VectorMath {

template <int N>
DSP_INLINE MaskPack<N> toBits(const Pack<N>& x) {
  MaskPack<N> m;
  // A vector cast keeps the bits and converts nothing: 1.0 becomes 0x3FF0000000000000, not the
  // integer 1.
  for (int i = 0; i < N; ++i) m.v[i] = (Mask2)x.v[i];
  return m;
}

template <int N>
DSP_INLINE Pack<N> fromBits(const MaskPack<N>& m) {
  Pack<N> x;
  for (int i = 0; i < N; ++i) x.v[i] = (Vec2)m.v[i];
  return x;
}

// minpd and maxpd are exactly a < b ? a : b and a > b ? a : b, NaN in a giving b.
template <int N>
DSP_INLINE Pack<N> min(const Pack<N>& a, const Pack<N>& b) {
  Pack<N> x;
  for (int i = 0; i < N; ++i) {
#if defined(__SSE2__)
    // Operand order matters: min(NaN, 1.0) gives 1.0, but min(1.0, NaN) gives NaN. Swapping the
    // arguments changes what a caller gets for a NaN input.
    x.v[i] = __builtin_ia32_minpd(a.v[i], b.v[i]);
#else
    x.v[i] = a.v[i] < b.v[i] ? a.v[i] : b.v[i];
#endif
  }
  return x;
}

template <int N>
DSP_INLINE Pack<N> max(const Pack<N>& a, const Pack<N>& b) {
  Pack<N> x;
  for (int i = 0; i < N; ++i) {
#if defined(__SSE2__)
    x.v[i] = __builtin_ia32_maxpd(a.v[i], b.v[i]);
#else
    x.v[i] = a.v[i] > b.v[i] ? a.v[i] : b.v[i];
#endif
  }
  return x;
}

template <int N>
DSP_INLINE Pack<N> select(const MaskPack<N>& mask, const Pack<N>& ifTrue, const Pack<N>& ifFalse) {
  Pack<N> x;
  // Chosen lane by lane: any non-zero mask lane takes ifTrue. Both inputs are computed beforehand,
  // so a lane that is not chosen may hold NaN or infinity without affecting the result.
  for (int i = 0; i < N; ++i) x.v[i] = mask.v[i] ? ifTrue.v[i] : ifFalse.v[i];
  return x;
}

}  // namespace VectorMath
}  // namespace Dsp
