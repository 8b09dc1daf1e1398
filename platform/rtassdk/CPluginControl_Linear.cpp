/*
 * Builds a continuous control, raising a maximum below the minimum to the minimum.
 */
#include "platform/rtassdk/CPluginControl_Linear.h"

CPluginControl_Linear::CPluginControl_Linear(OSType controlID, const char* name, double minValue, double maxValue,
                                             double step, double defaultValue, bool automatable)
  : CPluginControl(controlID, name, automatable)
  , mMin(minValue)
  , mMax(maxValue < minValue ? minValue : maxValue)
  , mStep(step)
  , mDefault(defaultValue)
{
  // Runs after mMin and mMax are set, because the conversion reads them.
  InitValue(defaultValue);
}
