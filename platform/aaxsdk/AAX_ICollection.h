#pragma once
// The host's collection that a module describes its effects into at registration.

#include <cstdint>

#include "platform/aaxsdk/AAX_ACF.h"

class AAX_IEffectDescriptor;

class AAX_ICollection : public IACFUnknown {
public:
  // The descriptor belongs to the collection; null when none can be made.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;

protected:
  ~AAX_ICollection() = default;
};

// Provided by the plug-in module: describes its effects; called once per registration.
AAX_Result DescribeEffects(AAX_ICollection* collection);
