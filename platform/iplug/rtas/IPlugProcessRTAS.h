#pragma once
// The effect process of the RTAS format: renders 32-bit blocks through the plug-in base.

#include "platform/iplug/rtas/IPlugProcess.h"
#include "platform/rtassdk/CEffectProcessRTAS.h"

class IPlugProcessRTAS : public IPlugProcess, public CEffectProcessRTAS {
public:
  explicit IPlugProcessRTAS(OSType uniqueID);
  ~IPlugProcessRTAS() override;

  // Host audio thread, once initialised. Blocks longer than the maximum block run in slices;
  // without a plug-in object the outputs are silent.
  void RenderAudio(const float* const* inputs, float* const* outputs, int32_t nFrames) override;
};
