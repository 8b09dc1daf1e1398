/*
 * Builds the RTAS plug-in group. NewPlugInGroup makes the object, whose constructor records the
 * module handle and defines maker, name, version and capability. InitializeGroup then runs the
 * library's own set-up and adds the editor's view creator, while RegisterEffectTypes hands the
 * RtasPlugInIdentity constants to RegisterEffectTypesFor.
 */
#include "bindings/rtas/IPlugGroup.h"

#include <new>

#include "bindings/rtas/RtasEffectTypes.h"
#include "bindings/rtas/RtasInstances.h"
#include "bindings/rtas/RtasPlugInIdentity.h"
#include "bindings/rtas/RtasViewCreator.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/iplug/rtas/IPlugCustomUI.h"
#include "platform/iplug/rtas/IPlugDigiView.h"
#include "platform/rtassdk/PlugInModule.h"

namespace Id = RtasPlugInIdentity;

IPlugGroup::IPlugGroup()
{
  // The editor loads its bitmaps from this module.
  SetPluginModuleHandle(RtasModuleHandle());
  IPlugCustomUI::SetModule(RtasModuleHandle());
  DefineManufacturerNamesAndID(Id::kMakerName, Id::kMakerID);
  DefinePlugInNamesAndVersion(Id::kPlugInName, Id::kPlugInVersion);
  AddGroupCapability(Id::kGroupCapability);
}

IPlugGroup::~IPlugGroup() = default;

void IPlugGroup::InitializeGroup()
{
  CEffectGroup::InitializeGroup();
  RegisterCustomViewCreator(IPlugDigiView::kCreatorName, CreateDigiView);
}

void IPlugGroup::RegisterEffectTypes()
{
  // The identifier count travels with the pointer, because the registration loop uses it as its
  // bound.
  const EffectTypeConfig config{Id::kChannelIO,
                            Id::kCategoryName,
                            Id::kTypeIDs.data(),
                            static_cast<int>(Id::kTypeIDs.size()),
                            Id::kUniqueID,
                            Id::kPlugInName,
                            CreateRtasProcess};
  RegisterEffectTypesFor(*this, config);
}

CProcessGroup* NewPlugInGroup()
{
  // Only a failed allocation gives null; an exception from the constructor still reaches the
  // caller.
  return new (std::nothrow) IPlugGroup();
}
