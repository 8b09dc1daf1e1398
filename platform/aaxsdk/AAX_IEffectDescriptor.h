#pragma once
// One effect: its names, category, components and creation routines.

#include "platform/aaxsdk/AAX.h"

class AAX_IComponentDescriptor;
class AAX_IEffectParameters;
class AAX_IEffectGUI;

// Creation routines; each returns a new object holding one reference for the host, or null.
using AAX_CProcPtr = void (*)();
using AAX_CreateEffectParametersProc = AAX_IEffectParameters* (*)();
using AAX_CreateEffectGUIProc = AAX_IEffectGUI* (*)();

class AAX_IEffectDescriptor {
public:
  // The descriptor belongs to this effect descriptor; null when none can be made.
  virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  virtual AAX_Result AddProcPtr(AAX_CProcPtr procPtr, AAX_CProcPtrID procID) = 0;

protected:
  ~AAX_IEffectDescriptor() = default;
};
