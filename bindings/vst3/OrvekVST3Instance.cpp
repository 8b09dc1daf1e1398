#include "bindings/vst3/OrvekVST3Instance.h"

#include <mutex>

#include "core/Orvek.h"

namespace OrvekVST3 {

Orvek* CreatePluginInstance()
{
  // Initialised by the first call, also when two threads make it at once; destroyed at unload.
  static std::mutex instanceCreationLock;
  try {
    std::lock_guard<std::mutex> lock(instanceCreationLock);
    return NewOrvek();
  } catch (...) {
    // The object's memory is already freed; the guard has released the lock.
    return nullptr;
  }
}

Steinberg::FUnknown* CreateProcessorInstance(void*)
{
  Orvek* plug = CreatePluginInstance();
  return plug ? static_cast<Steinberg::Vst::IAudioProcessor*>(plug) : nullptr;
}

} // namespace OrvekVST3
