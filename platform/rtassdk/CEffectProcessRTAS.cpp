/*
 * Caches the host's maximum block on first use.
 */
#include "platform/rtassdk/CEffectProcessRTAS.h"

#include "platform/rtassdk/MaximumBlock.h"

CEffectProcessRTAS::CEffectProcessRTAS() = default;

CEffectProcessRTAS::~CEffectProcessRTAS() = default;

int32_t CEffectProcessRTAS::GetMaximumBlock()
{
  // 0 means not yet known, so an answer of 0 is asked for again.
  if (mMaximumBlock == 0) mMaximumBlock = QueryMaximumRTASBlock();
  return mMaximumBlock;
}
