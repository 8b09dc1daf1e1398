#pragma once
// What a host sees of an instance's effect-parameters object: its life, its context fields,
// its parameters and its state chunks. Every call answers an AAX result and throws nothing.

#include <cstdint>

#include "platform/aaxsdk/AAX.h"
#include "platform/aaxsdk/AAX_Chunk.h"

class AAX_CString;
class AAX_IController;

class AAX_IEffectParameters {
public:
  // Reference count; the object ends at the last release.
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

  // Once per instance, after creation; the controller outlives the instance's use of it.
  virtual AAX_Result Initialize(AAX_IController* controller) = 0;
  virtual AAX_Result Uninitialize() = 0;
  // Fills a private-data block of a context field before the first render call.
  virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t dataSize) const = 0;

  virtual AAX_Result GetNumberOfParameters(int32_t* count) const = 0;
  virtual AAX_Result GetMasterBypassParameter(AAX_CString* id) const = 0;
  virtual AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) const = 0;
  virtual AAX_Result GetParameterIDFromIndex(int32_t index, AAX_CString* id) const = 0;
  virtual AAX_Result GetParameterName(AAX_CParamID id, AAX_CString* name) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const = 0;
  virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const = 0;
  virtual AAX_Result GetParameterValueString(AAX_CParamID id, AAX_CString* text, int32_t maxLength) const = 0;
  virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalizedValue, AAX_CString* text,
                                                 int32_t maxLength) const = 0;
  virtual AAX_Result GetParameterValueFromString(AAX_CParamID id, double* normalizedValue,
                                                 const AAX_CString& text) const = 0;
  virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const = 0;
  virtual AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const = 0;
  virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const = 0;
  // The host's new value of a parameter (its own automation, or its answer to a set request).
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue) = 0;
  // Counts every change the host should know of; the host compares it with what it saw last.
  virtual AAX_Result GetNumberOfChanges(int32_t* changes) const = 0;

  virtual AAX_Result GetNumberOfChunks(int32_t* count) const = 0;
  virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const = 0;
  virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const = 0;
  // The record has room for the size GetChunkSize announced.
  virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const = 0;
  virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
  virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) const = 0;

protected:
  ~AAX_IEffectParameters() = default;
};
