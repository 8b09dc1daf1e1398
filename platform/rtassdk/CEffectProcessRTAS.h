#pragma once
// A process that renders natively on the host: 32-bit float blocks of at most the host's
// maximum block.

#include "platform/rtassdk/CEffectProcess.h"

class CEffectProcessRTAS : public virtual CEffectProcess {
public:
  CEffectProcessRTAS();
  ~CEffectProcessRTAS() override;

  // One block: GetNumInputs() input and GetNumOutputs() output channel pointers.
  virtual void RenderAudio(const float* const* inputs, float* const* outputs, int32_t nFrames) = 0;

  // The host's maximum block, asked from the host the first time only.
  int32_t GetMaximumBlock();

private:
  int32_t mMaximumBlock = 0;
};
