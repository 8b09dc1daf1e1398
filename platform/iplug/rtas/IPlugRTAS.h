#pragma once
// The framework's RTAS layer.

#include "platform/iplug/IPlugBase.h"

// Creation record of an RTAS instance: it carries nothing.
struct IPlugInstanceInfo {};

class IPlugRTAS : public IPlugBase {
public:
  IPlugRTAS(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
       const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
       bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  ~IPlugRTAS() override;
};
