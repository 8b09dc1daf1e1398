/*
 * Builds a list control and hands out its texts by index.
 */
#include "platform/rtassdk/CPluginControl_List.h"

CPluginControl_List::CPluginControl_List(OSType controlID, const char* name, std::vector<std::string> texts,
                                         int32_t defaultValue, bool automatable)
  : CPluginControl(controlID, name, automatable), mTexts(std::move(texts)), mDefault(defaultValue)
{
  // mTexts must be filled by now, since its size sets the upper limit.
  InitValue(defaultValue);
}

std::string CPluginControl_List::GetText(int32_t idx) const
{
  // Also covers an empty list, where no index is valid.
  if (idx < 0 || idx >= NumTexts()) return "";
  return mTexts[static_cast<size_t>(idx)];
}
