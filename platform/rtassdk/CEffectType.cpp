/*
 * Passes both IDs to the base; the name starts empty.
 */
#include "platform/rtassdk/CEffectType.h"

CEffectType::CEffectType(OSType typeID, OSType uniqueID, int32_t category)
  : CDSPProcessType(typeID, uniqueID), mCategory(category)
{
}

CEffectType::~CEffectType() = default;
