#pragma once
// The GUI object of an IPlug instance: finds the instance through the host's controller and
// opens its editor inside the view the host gives, closing it when the view goes.

#include "platform/aaxsdk/AAX_CEffectGUI.h"

class IPlugAAX;

class AAX_CEffectGUI_IPLUG : public AAX_CEffectGUI {
public:
  // Creation routine helper: a new GUI object holding one reference, or null.
  static AAX_IEffectGUI* Create() noexcept;

protected:
  void CreateViewContents() override;
  void CreateViewContainer() override;
  void DeleteViewContainer() override;
  AAX_Point ViewSize() const override;

private:
  IPlugAAX* mPlug = nullptr;
  bool mWindowOpen = false;
};
