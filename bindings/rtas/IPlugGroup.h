#pragma once
// The plug-in group of the RTAS deliverable: maker, name, version, one effect type per channel
// configuration, and the editor's custom view creator.

#include "platform/rtassdk/CEffectGroup.h"

class IPlugGroup : public CEffectGroup {
public:
  // Host thread that opens the module.
  IPlugGroup();
  // Host thread that opens the module, once, right after the group is made.
  void InitializeGroup() override;
  ~IPlugGroup() override;
  // Called once, from the library's group initialisation.
  void RegisterEffectTypes() override;
};
