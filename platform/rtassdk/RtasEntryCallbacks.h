#pragma once
// The routines _PI_GetRoutineDescriptor hands the host (see RtasHostInterface.h).

#include "platform/rtassdk/RtasHostInterface.h"

// The routine for a selector, or null for an unknown selector.
RtasRoutine RtasGetRoutineDescriptor(int32_t selector);
