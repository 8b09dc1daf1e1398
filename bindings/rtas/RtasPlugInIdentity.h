#pragma once
// What the RTAS host sees of the plug-in's identity.

#include <array>

#include "core/OrvekIdentity.h"
#include "platform/rtassdk/RtasTypes.h"

namespace RtasPlugInIdentity {
constexpr const char* kMakerName = OrvekIdentity::kMfrName;
constexpr OSType kMakerID = static_cast<OSType>(OrvekIdentity::kMfrID);
// Display name of the group and of every effect type.
constexpr const char* kPlugInName = OrvekIdentity::kDisplayName;
constexpr int32_t kPlugInVersion = 1;
constexpr const char* kCategoryName = "EQ";
constexpr const char* kChannelIO = OrvekIdentity::kChannelIO;
constexpr OSType kUniqueID = static_cast<OSType>(OrvekIdentity::kUniqueID);
// One per configuration of kChannelIO, in its order.
constexpr std::array<OSType, 2> kTypeIDs = {RtasFourCC("EFN1"), RtasFourCC("EFN2")};
constexpr int32_t kGroupCapability = 14;
constexpr int32_t kGeneralSetting = 6;
constexpr int32_t kThirdStemValue = 0;
constexpr std::array<int32_t, 3> kTypeCapabilities = {8, 48, 55};
} // namespace RtasPlugInIdentity
