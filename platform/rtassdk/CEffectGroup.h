#pragma once
// The group of an effect plug-in: the plug-in registers its effect types in RegisterEffectTypes.

#include "platform/rtassdk/CDSPProcessGroup.h"

class CEffectGroup : public CDSPProcessGroup {
public:
  CEffectGroup();
  ~CEffectGroup() override;

  // Called once, from the group's initialisation.
  virtual void RegisterEffectTypes() = 0;

protected:
  void CreateEffectTypes() override { RegisterEffectTypes(); }
};

// Made by the plug-in: its group, or null when it could not be allocated.
CProcessGroup* NewPlugInGroup();
