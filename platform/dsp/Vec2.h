#pragma once
// The two-lane double vector (GCC vector extension) that carries both channels, or
// two frames, through one instruction.

#include <cstdint>

// For the small helpers of the design kernels: they must melt into the kernel so that
// their vectors stay in registers.
#define DSP_INLINE [[gnu::always_inline]] inline

namespace Dsp {

using Vec2 = double __attribute__((vector_size(16)));
using Mask2 = std::int64_t __attribute__((vector_size(16)));

}  // namespace Dsp
