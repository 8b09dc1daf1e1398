#pragma once
// What a host sees of an instance's GUI object. Every call answers an AAX result and throws nothing.

#include <cstdint>

#include "platform/aaxsdk/AAX.h"

class AAX_IController;
class AAX_IViewContainer;

class AAX_IEffectGUI {
public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

  // Once, after creation: the controller names the instance this GUI belongs to.
  virtual AAX_Result Initialize(AAX_IController* controller) = 0;
  virtual AAX_Result Uninitialize() = 0;
  // The host's frame for the editor; null takes it away again.
  virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) = 0;
  virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;

protected:
  ~AAX_IEffectGUI() = default;
};
