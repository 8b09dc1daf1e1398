// IUnitInfo of IPlugVST3: the root unit, one unit per parameter group, and the preset list.

#include "platform/iplug/vst3/IPlugVST3.h"
#include "platform/vst3sdk/framework/UString.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

int32 PLUGIN_API IPlugVST3::getUnitCount()
{
  // The root unit is counted on top of the named groups, so the count is 1 even without groups.
  return 1 + static_cast<int32>(mUnitNames.size());
}

// A unit's id equals its index, and every group hangs directly under the root. Index 2 gives id 2,
// the root as parent and the name mUnitNames[1], since index 0 is taken by the root.
tresult PLUGIN_API IPlugVST3::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  if (unitIndex < 0 || unitIndex >= getUnitCount()) return kResultFalse;
  // Clears fields left over from the caller before the known ones are filled in.
  info = UnitInfo{};
  info.id = unitIndex;
  info.parentUnitId = unitIndex == 0 ? kNoParentUnitId : kRootUnitId;
  info.programListId = kNoProgramListId;
  const char* name = unitIndex == 0 ? "Root Unit" : mUnitNames[static_cast<size_t>(unitIndex - 1)].c_str();
  // 128 is the capacity of a String128 in characters, not bytes.
  UString::FromUTF8(name, info.name, 128);
  return kResultOk;
}

int32 PLUGIN_API IPlugVST3::getProgramListCount()
{
  return 0;
}

tresult PLUGIN_API IPlugVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
  if (listIndex != 0) return kResultFalse;
  info = ProgramListInfo{};
  info.id = kPresetListId;
  UString::FromUTF8("Factory Presets", info.name, 128);
  // The count is asked for on each call, so it follows the current number of presets.
  info.programCount = NPresets();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  // The list id is checked before the buffer, so an unknown list gives kResultFalse even when name
  // is null.
  if (listId != kPresetListId) return kResultFalse;
  if (!name) return kInvalidArgument;
  UString::FromUTF8(GetPresetName(programIndex), name, 128);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramInfo(ProgramListID, int32, CString, String128)
{
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::hasProgramPitchNames(ProgramListID, int32)
{
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::getProgramPitchName(ProgramListID, int32, int16, String128)
{
  return kNotImplemented;
}

UnitID PLUGIN_API IPlugVST3::getSelectedUnit()
{
  // Units cannot be selected, as selectUnit shows, so the root is the constant answer.
  return kRootUnitId;
}

tresult PLUGIN_API IPlugVST3::selectUnit(UnitID)
{
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
  // The unit reference is left unwritten; a caller has to look at the result before using it.
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::setUnitProgramData(int32, int32, IBStream*)
{
  return kNotImplemented;
}
