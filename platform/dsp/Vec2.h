#pragma once
// The two-lane double vector (GCC vector extension) that carries both channels, or
// two frames, through one instruction.

#include <cstdint>

namespace Dsp {

using Vec2 = double __attribute__((vector_size(16)));
using Mask2 = std::int64_t __attribute__((vector_size(16)));

}  // namespace Dsp
