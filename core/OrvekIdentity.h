#pragma once
// Orvek's identity as every format presents it to hosts.

#include "platform/iplug/IPlugBase.h"

namespace OrvekIdentity {
inline constexpr const char* kEffectName = "Orvek";
// The name AAX and RTAS hosts show.
inline constexpr const char* kDisplayName = "OrveK";
inline constexpr const char* kProductName = "";
inline constexpr const char* kMfrName = "Halvardsonic";
inline constexpr const char* kChannelIO = "1-1 2-2";
inline constexpr int kVersion = 0x10000;
inline constexpr int kUniqueID = MakeFourCC("HVEQ");
inline constexpr int kMfrID = MakeFourCC("HLVS");
inline constexpr int kNumPresets = 1;
inline constexpr int kLatency = 0;
} // namespace OrvekIdentity
