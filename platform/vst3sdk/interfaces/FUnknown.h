#pragma once
// The root of every VST3 interface: identity queries and reference counting. Interfaces
// declare no destructor, so their vtables hold exactly the methods in declaration order.

#include "platform/vst3sdk/interfaces/FTypes.h"

namespace Steinberg {

class FUnknown {
public:
  virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
  virtual uint32 PLUGIN_API addRef() = 0;
  virtual uint32 PLUGIN_API release() = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

} // namespace Steinberg
