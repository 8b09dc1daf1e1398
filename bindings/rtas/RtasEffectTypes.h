#pragma once
// Effect types from a channel configuration string: one type per "in-out" token.

#include <cstdint>

#include "platform/rtassdk/CDSPProcessType.h"
#include "platform/rtassdk/RtasTypes.h"

class CProcessGroup;

struct EffectTypeConfig {
  const char* channelIO;
  const char* categoryName;
  // Type identifiers, one per readable configuration, in order.
  const OSType* typeIDs;
  int numTypeIDs;
  OSType uniqueID;
  const char* name;
  ProcessCreator creator;
};

// One bit of the host's category mask; a name that is not in the table gives "Effect" (0x2000).
int32_t CategoryForName(const char* name);
// The host's stem format with exactly that many channels, or -1.
int32_t StemFormatForChannelCount(int32_t channels);
// Adds one effect type per readable configuration; a token without two numbers makes none and
// uses no identifier. Allocation failures go on to the caller.
void RegisterEffectTypesFor(CProcessGroup& group, const EffectTypeConfig& config);
