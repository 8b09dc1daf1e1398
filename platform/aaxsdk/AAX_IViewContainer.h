#pragma once
// The host's frame around a plug-in's editor.

#include <cstdint>

#include "platform/aaxsdk/AAX.h"

enum AAX_EModifiers : uint32_t {
  AAX_eModifiers_None = 0,
  AAX_eModifiers_Shift = 1u << 0,
  AAX_eModifiers_Control = 1u << 1,
  AAX_eModifiers_Alt = 1u << 2,
  AAX_eModifiers_SecondaryButton = 1u << 3,
};

class AAX_IViewContainer {
public:
  // The native parent view the editor opens its window in.
  virtual void* GetPlatformView() const = 0;
  // A press on a parameter's control, offered to the host first; AAX_SUCCESS when the host took it.
  virtual AAX_Result HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers) = 0;

protected:
  ~AAX_IViewContainer() = default;
};
