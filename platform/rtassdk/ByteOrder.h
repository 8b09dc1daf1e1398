#pragma once
// The byte-order callback the library hands DigiExt with the companion resource file.

#include <cstdint>

#include "platform/rtassdk/RtasTypes.h"

constexpr OSType kRtasThingResource = RtasFourCC("thng");
constexpr OSType kRtasCodeFragmentResource = RtasFourCC("cfrg");
// Bytes a resource must hold for its fields to be swapped.
constexpr int32_t kRtasThingResourceMinSize = 44;
constexpr int32_t kRtasCodeFragmentResourceMinSize = 36;

// Reverses the byte order of the multi-byte fields of a "thng" or "cfrg" resource in place
// and answers 1; answers 0 (and touches nothing) for any other type, or for data too short
// for the fields.
extern "C" int32_t RtasSwapResourceByteOrder(uint32_t resourceType, void* data, int32_t size);
