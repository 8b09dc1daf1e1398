/*
 * Counts references to the instance and links the host's static render callback to the right
 * object. ResetFieldData writes the object's address into the context, and StaticRenderAudio later
 * reads it back to call RenderAudio.
 */
#include "platform/iplug/aax/AAX_CIPlugParameters.h"

#include <cstring>

#include "platform/iplug/aax/AAX_SIPlugRenderInfo.h"

uint32_t AAX_CIPlugParameters::AddRef() { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t AAX_CIPlugParameters::Release()
{
  // fetch_sub returns the old count, so 1 gives left 0 and deletes the object; left is a local and
  // can still be returned.
  const uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

AAX_Result AAX_CIPlugParameters::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t dataSize) const
{
  const AAX_Result result = AAX_CEffectParameters::ResetFieldData(field, data, dataSize);
  if (result != AAX_SUCCESS || field != kAAXFieldPluginParams) return result;
  AAX_CIPlugParameters* self = const_cast<AAX_CIPlugParameters*>(this);
  if (dataSize < sizeof self) return AAX_ERROR_INVALID_ARGUMENT;
  // Copies the pointer itself, not the object it points to.
  std::memcpy(data, &self, sizeof self);
  return AAX_SUCCESS;
}

void AAX_CIPlugParameters::StaticRenderAudio(void* const instancesBegin[], const void* instancesEnd)
{
  if (!instancesBegin) return;
  for (void* const* it = instancesBegin; it < static_cast<void* const*>(instancesEnd); ++it) {
    auto* info = static_cast<AAX_SIPlugRenderInfo*>(*it);
    if (!info || !info->mPluginParams || !*info->mPluginParams) continue;
    try {
      (*info->mPluginParams)->RenderAudio(info);
    } catch (...) {
      // Nothing may reach the host's audio thread; the instance's outputs stay as they were.
    }
  }
}
