#pragma once
// Initialisation and termination of a plug-in component or controller.

#include "platform/vst3sdk/interfaces/FUnknown.h"

namespace Steinberg {

class IPluginBase : public FUnknown {
public:
  virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
  virtual tresult PLUGIN_API terminate() = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

} // namespace Steinberg
