#pragma once
// The per-instance context every component of an IPlug effect declares: one pointer-sized slot
// per field, filled by the host before each render call.

#include <cstddef>
#include <cstdint>

#include "platform/aaxsdk/AAX.h"

class AAX_CIPlugParameters;
class AAX_ITransport;

enum EAAXIPlugField : AAX_CFieldIndex {
  kAAXFieldAudioIn = 0,
  kAAXFieldAudioOut = 1,
  kAAXFieldBufferLength = 2,
  kAAXFieldInputMIDI = 4,   // 4 bytes of private data while input MIDI is off
  kAAXFieldGlobalMIDI = 5,  // 4 bytes of private data while global MIDI is off
  kAAXFieldTransport = 6,
  kAAXFieldPluginParams = 7,
  kAAXFieldMeters = 8,      // 4 bytes of private data when there are no meters
  kAAXFieldFirstAuxOutput = 9,
};

inline constexpr int32_t kAAXPrivateDataSize = 4;
inline constexpr int32_t kAAXPluginParamsDataSize = 8;

struct AAX_SIPlugRenderInfo {
  float* const* mAudioInputs;
  float* const* mAudioOutputs;
  int32_t* mNumSamples;
  void* mUndeclaredField3;
  void* mInputMIDINode;
  void* mGlobalMIDINode;
  AAX_ITransport* mTransportNode;
  // Private data the instance fills with its own address when the host resets the field.
  AAX_CIPlugParameters** mPluginParams;
  void* mMeters;
};

#define AAX_IPLUG_FIELD_OFFSET_CHECK(member, field) \
  static_assert(offsetof(AAX_SIPlugRenderInfo, member) == (field) * sizeof(void*))
AAX_IPLUG_FIELD_OFFSET_CHECK(mAudioInputs, kAAXFieldAudioIn);
AAX_IPLUG_FIELD_OFFSET_CHECK(mAudioOutputs, kAAXFieldAudioOut);
AAX_IPLUG_FIELD_OFFSET_CHECK(mNumSamples, kAAXFieldBufferLength);
AAX_IPLUG_FIELD_OFFSET_CHECK(mInputMIDINode, kAAXFieldInputMIDI);
AAX_IPLUG_FIELD_OFFSET_CHECK(mGlobalMIDINode, kAAXFieldGlobalMIDI);
AAX_IPLUG_FIELD_OFFSET_CHECK(mTransportNode, kAAXFieldTransport);
AAX_IPLUG_FIELD_OFFSET_CHECK(mPluginParams, kAAXFieldPluginParams);
AAX_IPLUG_FIELD_OFFSET_CHECK(mMeters, kAAXFieldMeters);
#undef AAX_IPLUG_FIELD_OFFSET_CHECK
