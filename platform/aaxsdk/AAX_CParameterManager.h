#pragma once
// The parameters of one effect, in the order they were added. Filled at effect initialisation;
// afterwards only read, so lookups need no lock.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/aaxsdk/AAX.h"
#include "platform/aaxsdk/AAX_IParameter.h"

class AAX_IAutomationDelegate;

class AAX_CParameterManager {
public:
  // Every parameter, present and later added, talks to the host through this delegate.
  void Initialize(AAX_IAutomationDelegate* delegate);
  // Takes the parameter; false when it is null or its identifier is taken (it is then deleted).
  bool AddParameter(std::unique_ptr<AAX_IParameter> parameter);
  int32_t NumParameters() const { return static_cast<int32_t>(mParameters.size()); }
  AAX_IParameter* GetParameter(int32_t index) const;
  AAX_IParameter* GetParameterByID(AAX_CParamID id) const;
  // -1 when no parameter has the identifier.
  int32_t GetParameterIndex(AAX_CParamID id) const;

private:
  AAX_IAutomationDelegate* mDelegate = nullptr;
  std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
};
