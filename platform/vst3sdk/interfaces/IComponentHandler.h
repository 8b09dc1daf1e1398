/*
 * Lets a controller report user edits to the host and ask it to re-read what has changed, through
 * a vtable whose order must stay as it is.
 */
#pragma once
// The host's side of the controller: edit gestures and restart requests.

#include "platform/vst3sdk/interfaces/FUnknown.h"
#include "platform/vst3sdk/interfaces/VstTypes.h"

namespace Steinberg::Vst {

// Single bits, so several reasons can be joined with | in one restartComponent call.
enum RestartFlags : int32 {
  kReloadComponent = 1 << 0,
  kIoChanged = 1 << 1,
  kParamValuesChanged = 1 << 2,
  kLatencyChanged = 1 << 3,
  kParamTitlesChanged = 1 << 4,
};

class IComponentHandler : public FUnknown {
public:
  // One gesture is beginEdit, any number of performEdit calls, then endEdit with the same id.
  virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
  virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
  virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

} // namespace Steinberg::Vst
