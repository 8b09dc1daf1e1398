/*
 * Keeps parameters in a vector whose positions serve as the host-facing indices, and finds
 * identifiers by linear search; each parameter is handed the current delegate whether it was added
 * before or after Initialize.
 */
#include "platform/aaxsdk/AAX_CParameterManager.h"

#include <cstring>

void AAX_CParameterManager::Initialize(AAX_IAutomationDelegate* delegate)
{
  mDelegate = delegate;
  for (const auto& parameter : mParameters) parameter->SetAutomationDelegate(delegate);
}

bool AAX_CParameterManager::AddParameter(std::unique_ptr<AAX_IParameter> parameter)
{
  // The null test must come first, since the duplicate search reads the identifier.
  if (!parameter || GetParameterIndex(parameter->Identifier()) >= 0) return false;
  parameter->SetAutomationDelegate(mDelegate);
  mParameters.push_back(std::move(parameter));
  return true;
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const
{
  if (index < 0 || index >= NumParameters()) return nullptr;
  return mParameters[static_cast<size_t>(index)].get();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID id) const
{
  // An unknown identifier yields -1, which GetParameter's range check turns into null.
  return GetParameter(GetParameterIndex(id));
}

int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID id) const
{
  if (!id) return -1;
  for (size_t i = 0; i < mParameters.size(); ++i)
    if (std::strcmp(mParameters[i]->Identifier(), id) == 0) return static_cast<int32_t>(i);
  return -1;
}
