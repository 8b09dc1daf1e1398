/*
 * Guards effect type creation with a flag.
 */
#include "platform/rtassdk/CDSPProcessGroup.h"

CDSPProcessGroup::CDSPProcessGroup() = default;

CDSPProcessGroup::~CDSPProcessGroup() = default;

void CDSPProcessGroup::InitializeGroup()
{
  if (mInitialized) return;
  // Set first, so a throw below is not retried.
  mInitialized = true;
  CreateEffectTypes();
}
