#pragma once
// Base of a plug-in's effect-parameters object: keeps the controller and the parameter
// manager, answers the host's parameter calls from the manager, counts changes, and offers
// no state chunks until a subclass does. The reference count is the subclass's.

#include <atomic>
#include <cstdint>

#include "platform/aaxsdk/AAX_CParameterManager.h"
#include "platform/aaxsdk/AAX_IEffectParameters.h"

class AAX_IAutomationDelegate;

// Identifier of the host's own bypass parameter.
inline constexpr const char* cDefaultMasterBypassID = "MasterBypassID";

class AAX_CEffectParameters : public AAX_IEffectParameters {
public:
  AAX_CEffectParameters();
  AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
  AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;
  virtual ~AAX_CEffectParameters();

  // Host thread, once after creation: keeps the controller, then runs EffectInit.
  AAX_Result Initialize(AAX_IController* controller) override;
  // Host thread, before the last release.
  AAX_Result Uninitialize() override;
  // Host thread, after Initialize and before rendering: zero-fills the block.
  AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t dataSize) const override;

  // Parameter queries: any host thread, after Initialize (before it there are no parameters).
  AAX_Result GetNumberOfParameters(int32_t* count) const override;
  AAX_Result GetMasterBypassParameter(AAX_CString* id) const override;
  AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) const override;
  AAX_Result GetParameterIDFromIndex(int32_t index, AAX_CString* id) const override;
  AAX_Result GetParameterName(AAX_CParamID id, AAX_CString* name) const override;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const override;
  AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const override;
  AAX_Result GetParameterValueString(AAX_CParamID id, AAX_CString* text, int32_t maxLength) const override;
  AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalizedValue, AAX_CString* text,
                                         int32_t maxLength) const override;
  AAX_Result GetParameterValueFromString(AAX_CParamID id, double* normalizedValue,
                                         const AAX_CString& text) const override;
  AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const override;
  AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const override;
  AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const override;
  // Any host thread, after Initialize: stores the value in the host parameter, marks it
  // changed and counts a change.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue) override;
  AAX_Result GetNumberOfChanges(int32_t* changes) const override;

  // Chunk calls: host thread, after Initialize. No chunks here; subclasses offer theirs.
  AAX_Result GetNumberOfChunks(int32_t* count) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) const override;

protected:
  // Makes the parameters and reads what the instance needs from the controller.
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

  AAX_IController* Controller() const { return mController; }
  // The SDK's notification that a parameter's value is new for the host.
  AAX_Result MarkParameterChanged(AAX_CParamID id);
  void CountChange() { mNumPlugInChanges.fetch_add(1, std::memory_order_relaxed); }

  AAX_CParameterManager mParameterManager;

private:
  AAX_IController* mController = nullptr;
  std::atomic<int32_t> mNumPlugInChanges{0};
};
