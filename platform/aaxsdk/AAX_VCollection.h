#pragma once
// The SDK's collection around a host's registration object: forwards to the host's collection
// interface when the object offers one, and otherwise makes no descriptor.

#include "platform/aaxsdk/AAX_ICollection.h"

class AAX_VCollection final : public AAX_ICollection {
public:
  explicit AAX_VCollection(IACFUnknown* host);
  ~AAX_VCollection();
  AAX_VCollection(const AAX_VCollection&) = delete;
  AAX_VCollection& operator=(const AAX_VCollection&) = delete;

  // Lives on the caller's stack: the count is the host collection's.
  AAX_Result QueryInterface(AAX_CInterfaceID iid, void** out) override;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }

  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  // The definition the host's collection built, with a reference for the caller; null if none.
  IACFUnknown* GetPluginDefinition();

private:
  AAX_ICollection* mHostCollection = nullptr;
};
