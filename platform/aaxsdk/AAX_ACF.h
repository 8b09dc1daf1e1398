#pragma once
// The component-framework layer between an AAX host and a plug-in module: reference-counted
// interfaces found by identifier, and the seven entry points every module exports.

#include <cstdint>

#include "platform/aaxsdk/AAX.h"

using AAX_CInterfaceID = uint32_t;

// Interface identifiers a host's objects answer to.
inline constexpr AAX_CInterfaceID AAX_IID_Collection = AAX_FourCharCode("ACol");
inline constexpr AAX_CInterfaceID AAX_IID_PluginDefinition = AAX_FourCharCode("APlD");
inline constexpr AAX_CInterfaceID AAX_IID_HostServices = AAX_FourCharCode("AHSv");

class IACFUnknown {
public:
  // Sets *out and adds a reference when the object offers the interface; else null and an error.
  virtual AAX_Result QueryInterface(AAX_CInterfaceID iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

protected:
  ~IACFUnknown() = default;
};

// What a host reads back after registration: the definition its collection built.
class AAX_IACFPluginDefinition : public IACFUnknown {
protected:
  ~AAX_IACFPluginDefinition() = default;
};

// Entry points of a plug-in module.
extern "C" {
using ACFRegisterPluginProc = AAX_Result (*)(IACFUnknown* host, IACFUnknown** pluginDefinition);
using ACFRegisterComponentProc = AAX_Result (*)(IACFUnknown* host, uint32_t index, IACFUnknown** componentDefinition);
using ACFGetClassFactoryProc = AAX_Result (*)(IACFUnknown* host, AAX_CInterfaceID classID, AAX_CInterfaceID iid,
                                              void** factory);
using ACFCanUnloadNowProc = AAX_Result (*)(IACFUnknown* host);
using ACFStartupProc = AAX_Result (*)(IACFUnknown* hostServices);
using ACFShutdownProc = AAX_Result (*)(IACFUnknown* host);
using ACFGetSDKVersionProc = AAX_Result (*)(uint64_t* version);
}

inline constexpr const char* kACFExportNames[] = {
  "ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent",
  "ACFRegisterPlugin", "ACFShutdown",      "ACFStartup",
};
