#pragma once
// The effect-parameters part of an IPlug instance: its reference count, its address in
// context field 7, and the render procedure that finds it there.

#include <atomic>
#include <cstdint>

#include "platform/aaxsdk/AAX_CEffectParameters.h"

struct AAX_SIPlugRenderInfo;

class AAX_CIPlugParameters : public AAX_CEffectParameters {
public:
  // Any thread, atomic; the last release destroys the whole plug-in object.
  uint32_t AddRef() override;
  uint32_t Release() override;

  // Host thread, before rendering: field 7 receives this object's address, others zeros.
  AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t dataSize) const override;

  // Host audio thread: renders each instance context of the batch; a context whose field 7
  // holds no instance is skipped.
  static void StaticRenderAudio(void* const instancesBegin[], const void* instancesEnd);

protected:
  // Host audio thread: one render call of this instance.
  virtual void RenderAudio(AAX_SIPlugRenderInfo* info) = 0;

private:
  std::atomic<uint32_t> mRefCount{1};
};
