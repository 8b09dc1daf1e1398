#pragma once
// A group of audio processes. Its initialisation makes the group's effect types once.

#include "platform/rtassdk/CProcessGroup.h"

class CDSPProcessGroup : public CProcessGroup {
public:
  CDSPProcessGroup();
  ~CDSPProcessGroup() override;

  // Makes the group ready for the host; asks for the effect types the first time only.
  void InitializeGroup() override;

private:
  bool mInitialized = false;
};
