/*
 * Maps a boolean onto the numeric range 0 to 1, so the base class stores and limits it like other
 * whole-number controls.
 */
#pragma once
// A two-state control: 0 off, 1 on, shown as "Off" and "On".

#include "platform/rtassdk/CPluginControl.h"

class CPluginControl_OnOff : public CPluginControl {
public:
  CPluginControl_OnOff(OSType controlID, const char* name, bool defaultOn, bool automatable);

  int32_t Kind() const override { return kRtasControlOnOff; }
  double GetMin() const override { return 0.0; }
  double GetMax() const override { return 1.0; }
  double GetDefault() const override { return mDefault ? 1.0 : 0.0; }
  int32_t NumTexts() const override { return 2; }
  std::string GetText(int32_t idx) const override;
  // Values are truncated before being stored: setting 0.9 gives 0, which is off, and setting 5
  // gives 1, which is on.
  bool IsOn() const { return GetDiscrete() != 0; }

private:
  bool mDefault;
};
