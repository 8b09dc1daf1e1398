#pragma once
// The host's side of parameter automation: a plug-in asks, the host decides and answers with
// a parameter update.

#include "platform/aaxsdk/AAX.h"

class AAX_IAutomationDelegate {
public:
  virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) = 0;
  // Brackets a user's edit of one parameter.
  virtual AAX_Result PostTouchRequest(AAX_CParamID id) = 0;
  virtual AAX_Result PostReleaseRequest(AAX_CParamID id) = 0;

protected:
  ~AAX_IAutomationDelegate() = default;
};
