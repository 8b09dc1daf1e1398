/*
 * Ties the effect process to its plug-in object and renders the host's audio through it. The
 * constructor links the two, so editor edits can reach the host, and passes on the maximum block
 * size before any rendering.
 */
#include "platform/iplug/rtas/IPlugProcessRTAS.h"

#include <cstring>

IPlugProcessRTAS::IPlugProcessRTAS(OSType uniqueID) : IPlugProcess(uniqueID)
{
  const int32_t maximumBlock = GetMaximumBlock();
  if (mPlug) {
    mPlug->SetProcess(this);
    mPlug->SetBlockSize(maximumBlock);
  }
}

IPlugProcessRTAS::~IPlugProcessRTAS() = default;

void IPlugProcessRTAS::RenderAudio(const float* const* inputs, float* const* outputs, int32_t nFrames)
{
  if (nFrames <= 0) return;
  if (!mPlug) {
    for (int32_t c = 0; outputs && c < GetNumOutputs(); ++c)
      if (outputs[c]) std::memset(outputs[c], 0, sizeof(float) * static_cast<size_t>(nFrames));
    return;
  }
  // Repeated for each block, so the connections follow the channel counts the host gives now.
  ConnectChannels();
  mPlug->ProcessHostBlock(inputs, GetNumInputs(), outputs, GetNumOutputs(), nFrames,
                          IPlugBase::EOutputMode::kReplace, IsBypassed());
}
