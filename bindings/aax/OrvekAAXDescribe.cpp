// What the AAX deliverable tells a host at registration.

#include <array>

#include "bindings/aax/OrvekAAXCreate.h"
#include "core/Orvek.h"
#include "platform/aaxsdk/AAX_ICollection.h"
#include "platform/iplug/aax/AAX_IPlugEffectDescription.h"

namespace {
// One native and one AudioSuite type per channel configuration of "1-1 2-2".
constexpr std::array<AAX_CTypeID, 2> kNativeTypeIDs = {AAX_FourCharCode("EFN1"), AAX_FourCharCode("EFN2")};
constexpr std::array<AAX_CTypeID, 2> kAudioSuiteTypeIDs = {AAX_FourCharCode("EFA1"), AAX_FourCharCode("EFA2")};

constexpr AAX_IPlugEffectIdentity kOrvekIdentity = {
  .displayNames = OrvekIdentity::kDisplayName,
  .channelIO = OrvekIdentity::kChannelIO,
  .mfrNames = OrvekIdentity::kMfrName,
  .effectID = "com.Halvardsonic.aax.Orvek",
  .inputMIDINodeName = "Orvek Midi",
  .category = AAX_ePlugInCategory_EQ,
  .mfrID = static_cast<AAX_CTypeID>(OrvekIdentity::kMfrID),
  .productID = static_cast<AAX_CTypeID>(OrvekIdentity::kUniqueID),
  .nativeTypeIDs = kNativeTypeIDs,
  .audioSuiteTypeIDs = kAudioSuiteTypeIDs,
  .latency = OrvekIdentity::kLatency,
  .doesMIDI = false,
  .packageVersion = OrvekIdentity::kVersion,
  .createEffectParameters = &OrvekCreateEffectParameters,
  .createEffectGUI = &OrvekCreateEffectGUI,
};
} // namespace

// Host thread, during ACFRegisterPlugin; touches no instance.
AAX_Result DescribeEffects(AAX_ICollection* collection)
{
  return AAX_IPlugDescribeEffect(collection, kOrvekIdentity);
}
