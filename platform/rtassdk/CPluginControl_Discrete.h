/*
 * Supplies the base class with a fixed integer range; because IsContinuous stays false, the base
 * truncates each value set.
 */
#pragma once
// A control of whole numbers from min to max.

#include "platform/rtassdk/CPluginControl.h"

class CPluginControl_Discrete : public CPluginControl {
public:
  CPluginControl_Discrete(OSType controlID, const char* name, int32_t minValue, int32_t maxValue,
                          int32_t defaultValue, bool automatable);

  int32_t Kind() const override { return kRtasControlDiscrete; }
  double GetMin() const override { return mMin; }
  double GetMax() const override { return mMax; }
  double GetDefault() const override { return mDefault; }

private:
  int32_t mMin;
  int32_t mMax;
  // Kept as passed; only the starting value is limited to the range.
  int32_t mDefault;
};
