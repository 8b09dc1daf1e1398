/*
 * Builds an integer control whose maximum is never below its minimum.
 */
#include "platform/rtassdk/CPluginControl_Discrete.h"

CPluginControl_Discrete::CPluginControl_Discrete(OSType controlID, const char* name, int32_t minValue,
                                                 int32_t maxValue, int32_t defaultValue, bool automatable)
  : CPluginControl(controlID, name, automatable)
  , mMin(minValue)
  , mMax(maxValue < minValue ? minValue : maxValue)
  , mDefault(defaultValue)
{
  // Has to wait for this body: the base constructor cannot reach the overridden range.
  InitValue(defaultValue);
}
