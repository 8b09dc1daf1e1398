#pragma once
// Version of this SDK, as ACFGetSDKVersion reports it: major in the upper 32 bits, minor below.

#include <cstdint>

inline constexpr uint64_t AAX_SDK_VERSION = (uint64_t{1} << 32) | 0u;
