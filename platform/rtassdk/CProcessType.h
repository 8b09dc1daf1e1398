#pragma once
// A kind of process the group offers the host: identifiers and capabilities.

#include "platform/rtassdk/CapabilitySet.h"
#include "platform/rtassdk/RtasTypes.h"

class CProcessType {
public:
  // Every type starts with this capability.
  static constexpr int32_t kBaseCapability = 7;

  CProcessType(OSType typeID, OSType uniqueID);
  virtual ~CProcessType();
  CProcessType(const CProcessType&) = delete;
  CProcessType& operator=(const CProcessType&) = delete;

  OSType GetTypeID() const { return mTypeID; }
  OSType GetUniqueID() const { return mUniqueID; }
  void AddCapability(int32_t capability) { mCapabilities.Add(capability); }
  bool HasCapability(int32_t capability) const { return mCapabilities.Has(capability); }
  const CapabilitySet& GetCapabilities() const { return mCapabilities; }

private:
  OSType mTypeID;
  OSType mUniqueID;
  CapabilitySet mCapabilities;
};
