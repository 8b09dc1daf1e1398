/*
 * Gives default answers to a host's questions about a plug-in's parameters. A lookup rejects a
 * null result pointer first, then finds the parameter through mParameterManager and answers
 * AAX_ERROR_INVALID_PARAMETER_ID when there is none. Work that copies or parses text runs inside
 * AAX_Guarded, since it can allocate and so throw. The chunk methods describe a plug-in that
 * stores no chunks.
 */
#include "platform/aaxsdk/AAX_CEffectParameters.h"

#include <cstring>

#include "platform/aaxsdk/AAX_CString.h"
#include "platform/aaxsdk/AAX_Guarded.h"
#include "platform/aaxsdk/AAX_IController.h"
#include "platform/aaxsdk/AAX_LiveObjects.h"

// Counts this object as live; the destructor takes it off again, so the two calls must stay
// paired.
AAX_CEffectParameters::AAX_CEffectParameters() { AAX_AddLiveObject(); }

AAX_CEffectParameters::~AAX_CEffectParameters() { AAX_RemoveLiveObject(); }

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* controller)
{
  if (!controller) return AAX_ERROR_NULL_OBJECT;
  return AAX_Guarded([&] {
    mController = controller;
    // The manager gets the automation delegate before EffectInit runs, so that code finds it in
    // place. EffectInit's result becomes the answer of Initialize.
    mParameterManager.Initialize(controller->GetAutomationDelegate());
    return EffectInit();
  });
}

AAX_Result AAX_CEffectParameters::Uninitialize() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t dataSize) const
{
  if (!data) return AAX_ERROR_NULL_OBJECT;
  // The field index is ignored: whatever the field, its block becomes dataSize zero bytes. A field
  // that needs other starting content has to be handled in an override.
  std::memset(data, 0, dataSize);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count) const
{
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = mParameterManager.NumParameters();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_CString* id) const
{
  if (!id) return AAX_ERROR_NULL_OBJECT;
  return AAX_Guarded([&] {
    // The ID is fixed, and no check is made here that a parameter with it exists. A plug-in whose
    // bypass has another ID must answer for itself.
    id->Set(cDefaultMasterBypassID);
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID id, int32_t* index) const
{
  if (!index) return AAX_ERROR_NULL_OBJECT;
  *index = mParameterManager.GetParameterIndex(id);
  // An unknown ID has also written a negative number to *index, so a caller must look at the
  // result before using it.
  return *index >= 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_CString* id) const
{
  if (!id) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return AAX_Guarded([&] {
    id->Set(parameter->Identifier());
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, AAX_CString* name) const
{
  if (!name) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return AAX_Guarded([&] {
    name->Set(parameter->Name());
    return AAX_SUCCESS;
  });
}

// Writes a plain number, so it does without the guard of the text getters; on error *value is left
// as it was.
AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* value) const
{
  if (!value) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *value = parameter->GetNormalizedValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const
{
  if (!value) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *value = parameter->GetNormalizedDefaultValue();
  return AAX_SUCCESS;
}

// maxLength is passed on to the parameter; nothing is cut to length here.
AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID id, AAX_CString* text, int32_t maxLength) const
{
  if (!text) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return AAX_Guarded([&] {
    parameter->GetValueString(maxLength, text);
    return AAX_SUCCESS;
  });
}

// Formats a value the parameter need not hold at the moment, so a host can label a position
// without moving the control.
AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID id, double normalizedValue,
                                                              AAX_CString* text, int32_t maxLength) const
{
  if (!text) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return AAX_Guarded([&] {
    parameter->GetNormalizedValueString(normalizedValue, maxLength, text);
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID id, double* normalizedValue,
                                                              const AAX_CString& text) const
{
  if (!normalizedValue) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return AAX_Guarded([&] {
    // Text the parameter cannot parse gets an error code of its own, which keeps it apart from an
    // unknown ID.
    return parameter->GetNormalizedValueFromString(text, normalizedValue) ? AAX_SUCCESS : AAX_ERROR_INVALID_ARGUMENT;
  });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const
{
  if (!steps) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *steps = parameter->GetNumberOfSteps();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const
{
  if (!type) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *type = parameter->GetType();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const
{
  if (!automatable) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *automatable = parameter->Automatable();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue)
{
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  // The value is stored before the parameter is marked, so code that reacts to the mark finds the
  // new value. An unknown ID has already returned, with nothing marked or counted.
  parameter->UpdateNormalizedValue(normalizedValue);
  const AAX_Result result = MarkParameterChanged(id);
  CountChange();
  return result;
}

// Relaxed order is enough for a counter read by itself; it promises nothing about the visibility
// of the parameter values behind it.
AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* changes) const
{
  if (!changes) return AAX_ERROR_NULL_OBJECT;
  *changes = mNumPlugInChanges.load(std::memory_order_relaxed);
  return AAX_SUCCESS;
}

// With a count of zero, the ID, size, get and set calls below answer with errors. A plug-in that
// saves state has to override the group together, or the count and the other calls would
// contradict each other.
AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count) const
{
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = 0;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t, AAX_CTypeID* chunkID) const
{
  // The result pointer is optional here and in GetChunkSize; it is zeroed so that a caller who
  // ignores the error reads no stale value.
  if (chunkID) *chunkID = 0;
  return AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID, uint32_t* size) const
{
  if (size) *size = 0;
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID, AAX_SPlugInChunk*) const
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID, const AAX_SPlugInChunk*)
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk*, bool* isEqual) const
{
  // Without chunks there is no state that could differ, so the answer is equal and the chunk
  // passed in is not read.
  if (!isEqual) return AAX_ERROR_NULL_OBJECT;
  *isEqual = true;
  return AAX_SUCCESS;
}

// Sets only the mark; UpdateParameterNormalizedValue stores the value beforehand and calls
// CountChange afterwards.
AAX_Result AAX_CEffectParameters::MarkParameterChanged(AAX_CParamID id)
{
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  parameter->MarkChanged();
  return AAX_SUCCESS;
}
