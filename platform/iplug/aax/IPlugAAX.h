#pragma once
// The framework's AAX layer.

#include "platform/iplug/IPlugBase.h"

// Creation record of an AAX instance: it carries nothing.
struct IPlugInstanceInfo {};

class IPlugAAX : public IPlugBase {
public:
  IPlugAAX(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
       const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
       bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  ~IPlugAAX() override;
};
