#include "bindings/aax/OrvekAAXCreate.h"

#include <mutex>

#include "core/Orvek.h"
#include "platform/iplug/aax/AAX_CEffectGUI_IPLUG.h"

namespace {
// The process-wide instance-creation lock. A function-local static is initialised exactly
// once even when two first calls race, and an initialisation that fails leaves it to the next
// call; it is destroyed when the module unloads. Destroying an instance never takes it.
std::mutex& InstanceCreationLock()
{
  static std::mutex lock;
  return lock;
}
} // namespace

Orvek* CreatePluginInstance() noexcept
{
  try {
    std::lock_guard<std::mutex> lock(InstanceCreationLock());
    // A failing constructor has undone its own parts and the new-expression frees the memory.
    return new Orvek(IPlugInstanceInfo{});
  } catch (...) {
    return nullptr;
  }
}

AAX_IEffectParameters* OrvekCreateEffectParameters()
{
  // Host thread. The object starts with the one reference the host holds.
  Orvek* plug = CreatePluginInstance();
  return plug ? static_cast<AAX_CIPlugParameters*>(plug) : nullptr;
}

AAX_IEffectGUI* OrvekCreateEffectGUI()
{
  // Host UI thread.
  return AAX_CEffectGUI_IPLUG::Create();
}
