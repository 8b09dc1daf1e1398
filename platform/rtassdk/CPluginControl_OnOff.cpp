/*
 * Builds a two-state control and names its states.
 */
#include "platform/rtassdk/CPluginControl_OnOff.h"

CPluginControl_OnOff::CPluginControl_OnOff(OSType controlID, const char* name, bool defaultOn, bool automatable)
  : CPluginControl(controlID, name, automatable), mDefault(defaultOn)
{
  // Passes 1.0 or 0.0, which the base stores unchanged within 0 to 1.
  InitValue(GetDefault());
}

std::string CPluginControl_OnOff::GetText(int32_t idx) const
{
  if (idx == 0) return "Off";
  if (idx == 1) return "On";
  return "";
}
