#pragma once
// The host's largest RTAS block, as the library learns it from DAE.

#include <cstdint>

#include "platform/rtassdk/RtasTypes.h"

// Answer used whenever the host's value cannot be learnt.
constexpr int32_t kRtasFallbackMaximumBlock = 32;
// FicGestalt selector that tells whether the host knows its maximum block.
constexpr OSType kRtasGestaltQuantumSelector = RtasFourCC("vqta");

// Asks DAE: FicGestalt "vqta", then "_FicGetMaximumRTASQuantum@0". Every failure gives 32.
int32_t QueryMaximumRTASBlock();
