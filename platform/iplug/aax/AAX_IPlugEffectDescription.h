#pragma once
// What the framework tells an AAX host about an effect at registration, from the plug-in's
// identity alone (no instance is made).

#include <cstdint>
#include <span>

#include "platform/aaxsdk/AAX.h"
#include "platform/aaxsdk/AAX_IEffectDescriptor.h"

class AAX_ICollection;

struct AAX_IPlugEffectIdentity {
  const char* displayNames;        // one effect name per line
  const char* channelIO;           // "in-out" pairs separated by blanks
  const char* mfrNames;            // one maker name per line
  const char* effectID;
  const char* inputMIDINodeName;
  uint32_t category;
  AAX_CTypeID mfrID;
  AAX_CTypeID productID;
  // One entry per accepted channel configuration, in order.
  std::span<const AAX_CTypeID> nativeTypeIDs;
  std::span<const AAX_CTypeID> audioSuiteTypeIDs;
  int32_t latency;
  bool doesMIDI;
  uint32_t packageVersion;
  AAX_CreateEffectParametersProc createEffectParameters;
  AAX_CreateEffectGUIProc createEffectGUI;
};

// Describes the effect into the collection. -20004 when the collection gives no descriptor;
// otherwise the OR of the results collected (the effect is added only while that is 0).
AAX_Result AAX_IPlugDescribeEffect(AAX_ICollection* collection, const AAX_IPlugEffectIdentity& identity);
