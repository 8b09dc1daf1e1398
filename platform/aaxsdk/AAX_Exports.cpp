// The module's entry points. Host thread; none lets an exception out (0x8000FFFF instead).

#include <mutex>

#include "platform/aaxsdk/AAX_ACF.h"
#include "platform/aaxsdk/AAX_Guarded.h"
#include "platform/aaxsdk/AAX_LiveObjects.h"
#include "platform/aaxsdk/AAX_VCollection.h"
#include "platform/aaxsdk/AAX_Version.h"

#define AAX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
struct HostServices {
  std::mutex mutex;
  IACFUnknown* services = nullptr;
};

HostServices& StoredHostServices()
{
  static HostServices stored;
  return stored;
}

void ReleaseHostServices()
{
  HostServices& stored = StoredHostServices();
  std::lock_guard lock(stored.mutex);
  if (stored.services) stored.services->Release();
  stored.services = nullptr;
}
} // namespace

// Host thread, once per registration, any time after loading: describes the effects into the
// host's collection, then hands the host the definition that collection built.
AAX_EXPORT AAX_Result ACFRegisterPlugin(IACFUnknown* host, IACFUnknown** pluginDefinition)
{
  return AAX_Guarded([&]() -> AAX_Result {
    if (pluginDefinition) *pluginDefinition = nullptr;
    AAX_VCollection collection(host);
    const AAX_Result result = DescribeEffects(&collection);
    if (result != AAX_SUCCESS) return result;
    if (!pluginDefinition) return AAX_ERROR_NULL_OBJECT;
    *pluginDefinition = collection.GetPluginDefinition();
    return *pluginDefinition ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
  });
}

// Host thread, after loading: this module registers no components of its own.
AAX_EXPORT AAX_Result ACFRegisterComponent(IACFUnknown*, uint32_t, IACFUnknown** componentDefinition)
{
  return AAX_Guarded([&] {
    if (componentDefinition) *componentDefinition = nullptr;
    return AAX_SUCCESS;
  });
}

// Host thread, after loading: there are no class factories.
AAX_EXPORT AAX_Result ACFGetClassFactory(IACFUnknown*, AAX_CInterfaceID, AAX_CInterfaceID, void** factory)
{
  return AAX_Guarded([&] {
    if (factory) *factory = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
  });
}

// Host thread, before unloading: the number of live SDK objects; 0 lets the host unload.
AAX_EXPORT AAX_Result ACFCanUnloadNow(IACFUnknown*)
{
  return AAX_Guarded([] { return AAX_LiveObjectCount(); });
}

// Host thread, any time after loading.
AAX_EXPORT AAX_Result ACFGetSDKVersion(uint64_t* version)
{
  return AAX_Guarded([&] {
    if (!version) return AAX_ERROR_NULL_OBJECT;
    *version = AAX_SDK_VERSION;
    return AAX_SUCCESS;
  });
}

// Host thread, after loading: keeps the first host-services object; a later call without one
// lets it go.
AAX_EXPORT AAX_Result ACFStartup(IACFUnknown* hostServices)
{
  return AAX_Guarded([&] {
    HostServices& stored = StoredHostServices();
    std::lock_guard lock(stored.mutex);
    if (!stored.services && hostServices) {
      hostServices->AddRef();
      stored.services = hostServices;
    } else if (stored.services && !hostServices) {
      stored.services->Release();
      stored.services = nullptr;
    }
    return AAX_SUCCESS;
  });
}

// Host thread, before unloading: lets the host-services object go.
AAX_EXPORT AAX_Result ACFShutdown(IACFUnknown*)
{
  return AAX_Guarded([] {
    ReleaseHostServices();
    return AAX_SUCCESS;
  });
}
