#pragma once
// One processing component of an effect: the layout of the per-instance context the host
// fills before each render call, and the render procedure with its properties.

#include "platform/aaxsdk/AAX.h"

class AAX_IPropertyMap;

// The host's batch of instance contexts: pointers from begin up to (not including) end.
using AAX_CProcessProc = void (*)(void* const instancesBegin[], const void* instancesEnd);

class AAX_IComponentDescriptor {
public:
  // The field's slot holds the host's array of input channel pointers (32-bit float).
  virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
  // The field's slot points to the frame count of the call.
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
  // The field's slot points to dataSize bytes the host keeps per instance.
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t dataSize, uint32_t options) = 0;
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* nodeName,
                                 uint32_t channelMask) = 0;
  virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs, uint32_t meterCount) = 0;
  virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat, const char* name) = 0;
  // The map belongs to the descriptor; null when none can be made.
  virtual AAX_IPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc processProc, AAX_IPropertyMap* properties) = 0;

protected:
  ~AAX_IComponentDescriptor() = default;
};
