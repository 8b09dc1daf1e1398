#include "bindings/rtas/RtasInstances.h"

#include <mutex>
#include <new>

#include "bindings/rtas/RtasPlugInIdentity.h"
#include "core/Orvek.h"
#include "platform/iplug/rtas/IPlugProcessRTAS.h"

CEffectProcess* CreateRtasProcess()
{
  return new (std::nothrow) IPlugProcessRTAS(RtasPlugInIdentity::kUniqueID);
}

// Thread that constructs a process; any number at once.
IPlugRTAS* CreatePluginInstance()
{
  // Made safely by the first call, whichever thread makes it; destroyed at unload.
  static std::mutex creationLock;
  const std::lock_guard<std::mutex> guard(creationLock);
  return new (std::nothrow) Orvek(IPlugInstanceInfo{});
}
