/*
 * Stores what the plug-in declares about itself and answers lookups by index or name. It also
 * holds the module-wide pointer through which other code finds the group.
 */
#include "platform/rtassdk/CProcessGroup.h"

#include <cstring>

#include "platform/rtassdk/CEffectType.h"

namespace {
// Does not own the group; whoever replaces or clears it must delete the old one.
CProcessGroup* gProcessGroup = nullptr;
}

DOA::CUnknown::~CUnknown() = default;
IProcessGroup::~IProcessGroup() = default;
CProcessGroupInterface::~CProcessGroupInterface() = default;

CProcessGroup::CProcessGroup() = default;

// Defined here, where CEffectType is complete, as deleting through unique_ptr requires.
CProcessGroup::~CProcessGroup() = default;

void CProcessGroup::DefineManufacturerNamesAndID(const char* name, OSType manufacturerID)
{
  mManufacturerName = name ? name : "";
  mManufacturerID = manufacturerID;
}

void CProcessGroup::DefinePlugInNamesAndVersion(const char* name, int32_t version)
{
  mPlugInName = name ? name : "";
  mVersion = version;
}

void CProcessGroup::AddEffectType(std::unique_ptr<CEffectType> type)
{
  // A null type is dropped, so each valid index yields a real type.
  if (type) mEffectTypes.push_back(std::move(type));
}

CEffectType* CProcessGroup::GetEffectType(int32_t index) const
{
  if (index < 0 || index >= NumEffectTypes()) return nullptr;
  return mEffectTypes[static_cast<size_t>(index)].get();
}

void CProcessGroup::RegisterCustomViewCreator(const char* name, ViewCreator creator)
{
  // A null name is registered under the empty name.
  const std::string key = name ? name : "";
  for (auto& entry : mViewCreators) {
    if (entry.first == key) {
      entry.second = creator;
      return;
    }
  }
  mViewCreators.emplace_back(key, creator);
}

ViewCreator CProcessGroup::FindCustomViewCreator(const char* name) const
{
  // Unlike registration, a null name here matches nothing.
  if (!name) return nullptr;
  for (const auto& entry : mViewCreators)
    if (entry.first == name) return entry.second;
  return nullptr;
}

CProcessGroup* GetProcessGroup() { return gProcessGroup; }

void SetProcessGroup(CProcessGroup* group) { gProcessGroup = group; }
