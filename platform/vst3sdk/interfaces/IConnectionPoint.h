#pragma once
// Messaging between a separate component and controller. A single-component effect
// refuses it; declared so that the refusal can be named.

#include "platform/vst3sdk/interfaces/FUnknown.h"

namespace Steinberg::Vst {

class IMessage;

class IConnectionPoint : public FUnknown {
public:
  virtual tresult PLUGIN_API connect(IConnectionPoint* other) = 0;
  virtual tresult PLUGIN_API disconnect(IConnectionPoint* other) = 0;
  virtual tresult PLUGIN_API notify(IMessage* message) = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
};

} // namespace Steinberg::Vst
