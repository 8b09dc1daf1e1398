/*
 * Opens a plug-in module and looks up its entry points, gathering failures in one error text on
 * which Loaded() depends.
 */
#include "tests/hosts/aax/AAXPluginModule.h"

#include <dlfcn.h>

namespace aaxhost {

AAXPluginModule::AAXPluginModule(const std::string& path)
{
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
  mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle) {
    const char* error = dlerror();
    mError = error ? error : "dlopen failed";
    return;
  }
  Resolve(mRegisterPlugin, "ACFRegisterPlugin");
  Resolve(mRegisterComponent, "ACFRegisterComponent");
  Resolve(mGetClassFactory, "ACFGetClassFactory");
  Resolve(mCanUnloadNow, "ACFCanUnloadNow");
  Resolve(mStartup, "ACFStartup");
  Resolve(mShutdown, "ACFShutdown");
  Resolve(mGetSDKVersion, "ACFGetSDKVersion");
}

AAXPluginModule::~AAXPluginModule()
{
  if (mHandle) dlclose(mHandle);
}

void* AAXPluginModule::Symbol(const char* name) const
{
  return mHandle ? dlsym(mHandle, name) : nullptr;
}

template <typename Proc>
void AAXPluginModule::Resolve(Proc& proc, const char* name)
{
  proc = reinterpret_cast<Proc>(Symbol(name));
  // Lookup goes on after a failure, so two gaps read "missing ACFStartup, missing ACFShutdown".
  if (!proc) mError += std::string(mError.empty() ? "" : ", ") + "missing " + name;
}

} // namespace aaxhost
