/*
 * Forwards its arguments to CEffectType and adds no state.
 */
#include "platform/rtassdk/CEffectTypeRTAS.h"

CEffectTypeRTAS::CEffectTypeRTAS(OSType typeID, OSType uniqueID, int32_t category)
  : CEffectType(typeID, uniqueID, category)
{
}

CEffectTypeRTAS::~CEffectTypeRTAS() = default;
