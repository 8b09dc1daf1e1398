// The module's exports: GetPluginFactory, InitDll and ExitDll, and the Linux load hooks
// ModuleEntry and ModuleExit that hosts call around them.

#include <mutex>
#include <new>

#include "bindings/vst3/OrvekVST3ClassInfo.h"
#include "bindings/vst3/OrvekVST3Instance.h"
#include "platform/igraphics/x11/IGraphicsX11.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/resources/ModuleHandle.h"
#include "platform/vst3sdk/framework/CPluginFactory.h"

#define ORVEK_VST3_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Steinberg;

namespace {
// Where the loader placed this module, recorded when it is loaded.
PluginModuleHandle gModuleHandle = nullptr;
[[gnu::constructor]] void RecordModuleHandle()
{
  gModuleHandle = const_cast<void*>(CurrentModuleHandle());
}
// ModuleEntry and ModuleExit may come in several pairs.
std::mutex gLoadMutex;
int gLoadCount = 0;

// Guarded, so that two threads asking for the first factory at once get the same one.
IPluginFactory* GetOrMakeFactory()
{
  static std::mutex factoryMutex;
  std::lock_guard<std::mutex> lock(factoryMutex);
  if (CPluginFactory* factory = CPluginFactory::moduleFactory()) {
    factory->addRef();
    return factory;
  }
  if (!OrvekVST3::FactoryInfoFilled()) OrvekVST3::InitFactoryInfo();
  auto* factory = new (std::nothrow) CPluginFactory(OrvekVST3::FactoryInfo());
  if (!factory) return nullptr;
  CPluginFactory::setModuleFactory(factory);
  TUID cid;
  OrvekVST3::MakeClassID(cid);
  if (!OrvekVST3::ClassInfoFilled()) OrvekVST3::InitClassInfo(cid);
  // A class list that cannot grow leaves a factory that lists no class.
  factory->registerClass(&OrvekVST3::ClassInfo(), OrvekVST3::CreateProcessorInstance, nullptr);
  // The first caller gets the reference the factory was created with.
  return factory;
}
} // namespace

// Any host thread, before the first instance: hands the module handle to the framework.
ORVEK_VST3_EXPORT bool InitDll()
{
  SetPluginModuleHandle(gModuleHandle);
  return true;
}

// Any host thread, after the last instance; the records stay until the module unloads.
ORVEK_VST3_EXPORT bool ExitDll()
{
  return true;
}

// Host thread, right after loading; a later pair only counts.
// The host's dlopen handle names this module too, but the editor finds its images by the
// address the module was loaded at, recorded at load.
ORVEK_VST3_EXPORT bool ModuleEntry(void* /*sharedLibraryHandle*/)
{
  try {
    std::lock_guard<std::mutex> lock(gLoadMutex);
    if (gLoadCount++ == 0) return InitDll();
    return true;
  } catch (...) {
    return false;
  }
}

// Host thread, before unloading, after the factory was released; false without a ModuleEntry.
ORVEK_VST3_EXPORT bool ModuleExit()
{
  try {
    std::lock_guard<std::mutex> lock(gLoadMutex);
    if (gLoadCount == 0) return false;
    if (--gLoadCount == 0) return ExitDll();
    return true;
  } catch (...) {
    return false;
  }
}

// Host thread, after ModuleEntry: the factory, with one reference for the caller; null when
// none can be made.
ORVEK_VST3_EXPORT IPluginFactory* GetPluginFactory()
{
  try {
    // Every instance comes from the factory, so its editor opens in the host's X11 window.
    InstallX11WindowSystem();
    return GetOrMakeFactory();
  } catch (...) {
    return nullptr;
  }
}
