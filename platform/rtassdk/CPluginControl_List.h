/*
 * Derives the control's range from the number of texts it owns, so the base class limits a chosen
 * index to an existing entry.
 */
#pragma once
// A control that picks one text of a list: values 0 to count - 1.

#include <string>
#include <vector>

#include "platform/rtassdk/CPluginControl.h"

class CPluginControl_List : public CPluginControl {
public:
  CPluginControl_List(OSType controlID, const char* name, std::vector<std::string> texts, int32_t defaultValue,
                      bool automatable);

  int32_t Kind() const override { return kRtasControlList; }
  double GetMin() const override { return 0.0; }
  // Three texts give 2. An empty list needs its own case, because size() - 1 is unsigned and would
  // wrap to a huge number.
  double GetMax() const override { return mTexts.empty() ? 0.0 : static_cast<double>(mTexts.size() - 1); }
  double GetDefault() const override { return mDefault; }
  int32_t NumTexts() const override { return static_cast<int32_t>(mTexts.size()); }
  std::string GetText(int32_t idx) const override;

private:
  std::vector<std::string> mTexts;
  int32_t mDefault;
};
