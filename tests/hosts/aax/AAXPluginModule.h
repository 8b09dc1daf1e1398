#pragma once
// A plug-in module loaded the way an AAX host loads one: dlopen, then the seven ACF entry points.

#include <string>

#include "platform/aaxsdk/AAX_ACF.h"

namespace aaxhost {

class AAXPluginModule {
public:
  // Loads the module; Loaded() tells whether it and every entry point were found.
  explicit AAXPluginModule(const std::string& path);
  ~AAXPluginModule();
  AAXPluginModule(const AAXPluginModule&) = delete;
  AAXPluginModule& operator=(const AAXPluginModule&) = delete;

  bool Loaded() const { return mHandle != nullptr && mError.empty(); }
  const std::string& Error() const { return mError; }
  // The address of any symbol the module exports, or null.
  void* Symbol(const char* name) const;

  AAX_Result RegisterPlugin(IACFUnknown* host, IACFUnknown** definition) const { return mRegisterPlugin(host, definition); }
  AAX_Result RegisterComponent(IACFUnknown* host, uint32_t index, IACFUnknown** component) const
  {
    return mRegisterComponent(host, index, component);
  }
  AAX_Result GetClassFactory(IACFUnknown* host, AAX_CInterfaceID classID, AAX_CInterfaceID iid, void** factory) const
  {
    return mGetClassFactory(host, classID, iid, factory);
  }
  AAX_Result CanUnloadNow(IACFUnknown* host) const { return mCanUnloadNow(host); }
  AAX_Result Startup(IACFUnknown* hostServices) const { return mStartup(hostServices); }
  AAX_Result Shutdown(IACFUnknown* host) const { return mShutdown(host); }
  AAX_Result GetSDKVersion(uint64_t* version) const { return mGetSDKVersion(version); }

private:
  template <typename Proc>
  void Resolve(Proc& proc, const char* name);

  void* mHandle = nullptr;
  std::string mError;
  ACFRegisterPluginProc mRegisterPlugin = nullptr;
  ACFRegisterComponentProc mRegisterComponent = nullptr;
  ACFGetClassFactoryProc mGetClassFactory = nullptr;
  ACFCanUnloadNowProc mCanUnloadNow = nullptr;
  ACFStartupProc mStartup = nullptr;
  ACFShutdownProc mShutdown = nullptr;
  ACFGetSDKVersionProc mGetSDKVersion = nullptr;
};

} // namespace aaxhost
