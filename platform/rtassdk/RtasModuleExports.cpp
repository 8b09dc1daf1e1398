// The module's exports and its load and unload hooks. Linked as objects into the deliverable,
// so that the hooks run whenever the module is loaded.

#include <dlfcn.h>

#include "platform/rtassdk/PlugInModule.h"
#include "platform/rtassdk/RtasEntryCallbacks.h"

#define RTAS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
const char kModuleAnchor = 0;

void* ThisModule()
{
  Dl_info info{};
  if (dladdr(&kModuleAnchor, &info) == 0) return nullptr;
  return info.dli_fbase;
}

// The loader cannot be told to refuse the module from here; a failed open at load leaves the
// module without a group, and every request then finds none.
__attribute__((constructor)) void OnModuleLoad()
{
  RtasModuleEntry(ThisModule(), ModuleEntryReason::kProcessAttach);
}

__attribute__((destructor)) void OnModuleUnload()
{
  RtasModuleEntry(ThisModule(), ModuleEntryReason::kProcessDetach);
}
} // namespace

// Host thread that opens the module: makes and initialises the plug-in group.
RTAS_EXPORT int16_t NewPlugIn(int32_t unused)
{
  try {
    return RtasNewPlugIn(unused);
  } catch (...) {
    return static_cast<int16_t>(kRtasInitFailedErr);
  }
}

// Any host thread: the routine for a selector, acting on the module's group.
RTAS_EXPORT RtasRoutine _PI_GetRoutineDescriptor(int32_t selector)
{
  return RtasGetRoutineDescriptor(selector);
}

// Host thread that opens the module: interface 73 only.
RTAS_EXPORT int32_t WinPlugInOpen(int32_t interfaceNumber)
{
  try {
    return RtasWinPlugInOpen(interfaceNumber);
  } catch (...) {
    return kRtasInitFailedErr;
  }
}

// Host thread that closes the module.
RTAS_EXPORT int32_t WinPlugInClose()
{
  try {
    return RtasWinPlugInClose();
  } catch (...) {
    return 0;
  }
}
