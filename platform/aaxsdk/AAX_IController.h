#pragma once
// The host's controller of one instance: what the instance asks the host about itself.

#include "platform/aaxsdk/AAX.h"

class AAX_IAutomationDelegate;
class AAX_IEffectParameters;

class AAX_IController {
public:
  virtual AAX_Result GetSampleRate(double* sampleRate) const = 0;
  virtual AAX_Result GetInputStemFormat(uint32_t* stemFormat) const = 0;
  virtual AAX_Result GetOutputStemFormat(uint32_t* stemFormat) const = 0;
  // Null when the host does not automate.
  virtual AAX_IAutomationDelegate* GetAutomationDelegate() const = 0;
  // The effect-parameters object of this instance (borrowed); what a GUI object edits.
  virtual AAX_IEffectParameters* GetEffectParameters() const = 0;

protected:
  ~AAX_IController() = default;
};
