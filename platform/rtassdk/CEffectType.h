/*
 * Adds descriptive data to a process type: the category is fixed at construction, while the name
 * and general setting can be redefined later.
 */
#pragma once
// An effect's process type: category, display name and general setting.

#include <string>

#include "platform/rtassdk/CDSPProcessType.h"

class CEffectType : public CDSPProcessType {
public:
  static constexpr int32_t kDefaultGeneralSetting = 1;

  CEffectType(OSType typeID, OSType uniqueID, int32_t category);
  ~CEffectType() override;

  int32_t GetCategory() const { return mCategory; }
  // Copies the text; null becomes an empty name, since a std::string must not be assigned a null
  // pointer.
  void DefineTypeNames(const char* name) { mName = name ? name : ""; }
  const std::string& GetName() const { return mName; }
  void DefineGeneralSetting(int32_t setting) { mGeneralSetting = setting; }
  int32_t GetGeneralSetting() const { return mGeneralSetting; }

private:
  int32_t mCategory;
  std::string mName;
  int32_t mGeneralSetting = kDefaultGeneralSetting;
};
