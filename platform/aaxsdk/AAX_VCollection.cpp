/*
 * Asks the host object for its collection interface once, in the constructor, and holds that
 * reference until the destructor gives it back. Each registration call goes straight to the held
 * interface and returns its result. Without one, the calls answer with an error or null, so a
 * caller must check what NewDescriptor returns.
 */
#include "platform/aaxsdk/AAX_VCollection.h"

AAX_VCollection::AAX_VCollection(IACFUnknown* host)
{
  void* collection = nullptr;
  if (host && host->QueryInterface(AAX_IID_Collection, &collection) == AAX_SUCCESS)
    mHostCollection = static_cast<AAX_ICollection*>(collection);
}

AAX_VCollection::~AAX_VCollection()
{
  if (mHostCollection) mHostCollection->Release();
}

AAX_Result AAX_VCollection::QueryInterface(AAX_CInterfaceID iid, void** out)
{
  if (!out) return AAX_ERROR_NULL_OBJECT;
  *out = nullptr;
  if (iid == AAX_IID_Collection) {
    *out = static_cast<AAX_ICollection*>(this);
    // No reference is taken, as AddRef here counts nothing: the pointer is good only while this
    // object lives.
    return AAX_SUCCESS;
  }
  // Other interfaces come from the host's object itself.
  return mHostCollection ? mHostCollection->QueryInterface(iid, out) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
  return mHostCollection ? mHostCollection->NewDescriptor() : nullptr;
}

AAX_Result AAX_VCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
  return mHostCollection ? mHostCollection->AddEffect(effectID, descriptor) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetManufacturerName(const char* name)
{
  return mHostCollection ? mHostCollection->SetManufacturerName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName(const char* name)
{
  return mHostCollection ? mHostCollection->AddPackageName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion(uint32_t version)
{
  return mHostCollection ? mHostCollection->SetPackageVersion(version) : AAX_ERROR_NULL_OBJECT;
}

IACFUnknown* AAX_VCollection::GetPluginDefinition()
{
  void* definition = nullptr;
  if (!mHostCollection || mHostCollection->QueryInterface(AAX_IID_PluginDefinition, &definition) != AAX_SUCCESS)
    return nullptr;
  return static_cast<IACFUnknown*>(definition);
}
