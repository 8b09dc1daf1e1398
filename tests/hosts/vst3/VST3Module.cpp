/*
 * Opens a bundle's library in the constructor, checks that its three entry points exist and runs
 * ModuleEntry. A failed step leaves its message in mError and Loaded() false. The destructor
 * undoes just what succeeded, with ModuleExit before dlclose, since the hook's code lives in the
 * library.
 */
#include "tests/hosts/vst3/VST3Module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace vst3host {

using ModuleEntryProc = bool (*)(void*);
using ModuleExitProc = bool (*)();

std::string VST3Module::LibraryPath(const std::string& bundlePath)
{
  // stem() drops the last extension, so /x/Foo.vst3 gives
  // /x/Foo.vst3/Contents/x86_64-linux/Foo.so.
  const std::filesystem::path bundle(bundlePath);
  return (bundle / "Contents" / "x86_64-linux" / (bundle.stem().string() + ".so")).string();
}

std::string VST3Module::BundleFromEnv(const char* variable)
{
  const char* value = std::getenv(variable);
  return value ? value : "";
}

VST3Module::VST3Module(const std::string& bundlePath)
{
  mHandle = dlopen(LibraryPath(bundlePath).c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!mHandle) {
    const char* error = dlerror();
    mError = error ? error : "dlopen failed";
    return;
  }
  // The handle stays open on this return; the destructor closes it without calling ModuleExit.
  if (!Symbol("ModuleEntry") || !Symbol("ModuleExit") || !Symbol("GetPluginFactory")) {
    mError = "an entry point is missing";
    return;
  }
  mEntered = CallModuleEntry();
  if (!mEntered) mError = "ModuleEntry failed";
}

VST3Module::~VST3Module()
{
  // mEntered records the constructor's call alone, so raw CallModuleEntry calls must be paired by
  // their caller.
  if (mEntered) CallModuleExit();
  if (mHandle) dlclose(mHandle);
}

void* VST3Module::Symbol(const char* name) const
{
  return mHandle ? dlsym(mHandle, name) : nullptr;
}

bool VST3Module::CallModuleEntry()
{
  auto entry = reinterpret_cast<ModuleEntryProc>(Symbol("ModuleEntry"));
  return entry && entry(mHandle);
}

bool VST3Module::CallModuleExit()
{
  auto exit = reinterpret_cast<ModuleExitProc>(Symbol("ModuleExit"));
  return exit && exit();
}

HostRef<Steinberg::IPluginFactory> VST3Module::Factory() const
{
  auto getFactory = reinterpret_cast<Steinberg::GetFactoryProc>(Symbol("GetPluginFactory"));
  return HostRef<Steinberg::IPluginFactory>(getFactory ? getFactory() : nullptr);
}

} // namespace vst3host
