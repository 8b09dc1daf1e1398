#pragma once
// Format base for running the plug-in without a host: tests, tools, offline renders.

#include "platform/iplug/IPlugBase.h"

// Creation record of a plug-in run without a host (tests and tools): it carries nothing.
struct IPlugInstanceInfo {};

class IPlugOffline : public IPlugBase {
public:
  IPlugOffline(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
       const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
       bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  ~IPlugOffline() override;
};
