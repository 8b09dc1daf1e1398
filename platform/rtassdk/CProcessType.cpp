/*
 * Gives each new type its base capability ahead of later ones.
 */
#include "platform/rtassdk/CProcessType.h"

CProcessType::CProcessType(OSType typeID, OSType uniqueID) : mTypeID(typeID), mUniqueID(uniqueID)
{
  mCapabilities.Add(kBaseCapability);
}

CProcessType::~CProcessType() = default;
