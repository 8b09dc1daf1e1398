/*
 * Asks DAE for its block limit in two steps, falling back when either cannot be completed.
 */
#include "platform/rtassdk/MaximumBlock.h"

#include "platform/rtassdk/HostLibraries.h"

namespace {
bool HostKnowsQuantum()
{
  const HostLibrary dae(RTAS_DAE_LIBRARY);
  const auto gestalt = dae.LookUp<RtasFicGestaltProc>(RTAS_DAE_FIC_GESTALT);
  if (!gestalt) return false;
  int32_t answer = 0;
  // Two conditions must hold: the call reports 0 and the answer is nonzero.
  return gestalt(kRtasGestaltQuantumSelector, &answer) == 0 && answer != 0;
}
} // namespace

int32_t QueryMaximumRTASBlock()
{
  if (!HostKnowsQuantum()) return kRtasFallbackMaximumBlock;
  // Acquired afresh, as the helper's reference ended with its return.
  const HostLibrary dae(RTAS_DAE_LIBRARY);
  if (!dae.IsLoaded()) return kRtasFallbackMaximumBlock;
  const auto quantum = dae.LookUp<RtasFicGetMaximumQuantumProc>(RTAS_DAE_MAX_QUANTUM);
  if (!quantum) return kRtasFallbackMaximumBlock;
  const int32_t block = quantum();
  // Zero or negative answers count as unknown.
  return block > 0 ? block : kRtasFallbackMaximumBlock;
}
