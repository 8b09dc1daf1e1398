#pragma once
// The framework's VST3 layer.

#include "platform/iplug/IPlugBase.h"

// Creation record of a VST3 instance: it carries nothing.
struct IPlugInstanceInfo {};

class IPlugVST3 : public IPlugBase {
public:
  IPlugVST3(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
       const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
       bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  ~IPlugVST3() override;
};
