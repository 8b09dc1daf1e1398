// Entry points of the VST2 deliverable: a host calls one of them for every instance it wants.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/Orvek.h"
#include "platform/igraphics/x11/IGraphicsX11.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/resources/ModuleHandle.h"

#define ORVEK_VST_EXPORT __attribute__((visibility("default")))

namespace {
// The editor loads its images from the module the loader has just mapped.
[[gnu::constructor]] void RecordModuleHandle()
{
  SetPluginModuleHandle(const_cast<void*>(CurrentModuleHandle()));
}
} // namespace

extern "C" ORVEK_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback hostCallback)
{
  // Any host thread, any number at once. A null callback is kept as null: the instance
  // then simply never calls its host.
  try {
    // The editor opens in the host's X11 window; installing again does no harm.
    InstallX11WindowSystem();
    // Constant-initialised, so safe when the first two calls race; destroyed when the module unloads.
    static std::mutex creationLock;
    std::lock_guard<std::mutex> lock(creationLock);
    std::unique_ptr<Orvek> plug(new Orvek(IPlugInstanceInfo{hostCallback}));
    plug->MakeDefaultPreset("Empty", plug->NPresets());
    AEffect* effect = plug->GetAEffect();
    effect->numPrograms = std::max(effect->numPrograms, 1);
    // From here on the host owns the instance and ends it with effClose.
    plug.release();
    return effect;
  } catch (...) {
    return nullptr;
  }
}

// The older entry name, for hosts that look only for it; a C++ function cannot be named main.
extern "C" ORVEK_VST_EXPORT intptr_t VSTPluginMainLegacy(audioMasterCallback hostCallback) __asm__("main");

intptr_t VSTPluginMainLegacy(audioMasterCallback hostCallback)
{
  // Same thread and state as VSTPluginMain.
  return reinterpret_cast<intptr_t>(VSTPluginMain(hostCallback));
}
