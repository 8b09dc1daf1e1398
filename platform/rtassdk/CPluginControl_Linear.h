#pragma once
// A continuous control, linear in its own unit over [min, max] in steps of step.

#include "platform/rtassdk/CPluginControl.h"

class CPluginControl_Linear : public CPluginControl {
public:
  CPluginControl_Linear(OSType controlID, const char* name, double minValue, double maxValue, double step,
                        double defaultValue, bool automatable);

  int32_t Kind() const override { return kRtasControlLinear; }
  bool IsContinuous() const override { return true; }
  double GetMin() const override { return mMin; }
  double GetMax() const override { return mMax; }
  double GetStep() const override { return mStep; }
  double GetDefault() const override { return mDefault; }
  double GetContinuous() const { return GetValue(); }

private:
  double mMin;
  double mMax;
  double mStep;
  double mDefault;
};
