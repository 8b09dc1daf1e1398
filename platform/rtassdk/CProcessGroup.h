#pragma once
// The library's plug-in group: maker, name, version, capabilities, effect types and the
// creators of custom views, by name.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtassdk/CUnknown.h"
#include "platform/rtassdk/CapabilitySet.h"
#include "platform/rtassdk/CProcessGroupInterface.h"
#include "platform/rtassdk/IProcessGroup.h"
#include "platform/rtassdk/RtasTypes.h"

class CEffectType;
class CPlugInView;
using ViewCreator = CPlugInView* (*)();

class CProcessGroup : public CProcessGroupInterface, public IProcessGroup, public DOA::CUnknown {
public:
  CProcessGroup();
  ~CProcessGroup() override;
  CProcessGroup(const CProcessGroup&) = delete;
  CProcessGroup& operator=(const CProcessGroup&) = delete;

  void DefineManufacturerNamesAndID(const char* name, OSType manufacturerID);
  void DefinePlugInNamesAndVersion(const char* name, int32_t version);
  void AddGroupCapability(int32_t capability) { mCapabilities.Add(capability); }

  const std::string& GetManufacturerName() const { return mManufacturerName; }
  OSType GetManufacturerID() const { return mManufacturerID; }
  const std::string& GetPlugInName() const { return mPlugInName; }
  int32_t GetVersion() const { return mVersion; }
  bool HasCapability(int32_t capability) const { return mCapabilities.Has(capability); }
  const CapabilitySet& GetCapabilities() const { return mCapabilities; }

  // The group keeps the type for its whole life.
  void AddEffectType(std::unique_ptr<CEffectType> type);
  int32_t NumEffectTypes() const override { return static_cast<int32_t>(mEffectTypes.size()); }
  CEffectType* GetEffectType(int32_t index) const override;

  // A later registration under the same name replaces the earlier one.
  void RegisterCustomViewCreator(const char* name, ViewCreator creator);
  // Null when no creator has that name (compared byte for byte).
  ViewCreator FindCustomViewCreator(const char* name) const;

private:
  std::string mManufacturerName;
  OSType mManufacturerID = 0;
  std::string mPlugInName;
  int32_t mVersion = 0;
  CapabilitySet mCapabilities;
  std::vector<std::unique_ptr<CEffectType>> mEffectTypes;
  std::vector<std::pair<std::string, ViewCreator>> mViewCreators;
};

// The module's one plug-in group, through which every host request reaches it; null while
// the module is not open.
CProcessGroup* GetProcessGroup();
void SetProcessGroup(CProcessGroup* group);
