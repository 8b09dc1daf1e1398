/*
 * Connects a plug-in built on IPlugBase to a VST3 host: interface lookup, setup and teardown, the
 * host's parameter list, editor views and edit notifications. Work starts in initialize, which
 * runs the SDK base first, then reads the host name, adds buses and registers parameters;
 * terminate drops what was collected. Registration gives each plug-in parameter its index as host
 * id, and ParamForId and the edit calls rely on that same mapping. Group names met on the way fill
 * mUnitNames, whose positions define the unit ids.
 */
#include "platform/iplug/vst3/IPlugVST3.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/iplug/vst3/IPlugVST3View.h"
#include "platform/iplug/vst3/ShapedRangeParameter.h"
#include "platform/vst3sdk/framework/StringListParameter.h"
#include "platform/vst3sdk/framework/UString.h"
#include "platform/vst3sdk/interfaces/IHostApplication.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
constexpr int kMaxHostNameChars = 127;
} // namespace

// IPlugBase is constructed before the members, so its channel counts are already known when the
// four pointer tables are sized.
IPlugVST3::IPlugVST3(IPlugInstanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
           const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
           bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans)
  : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion, uniqueID, mfrID,
              latency, plugDoesMidi, plugDoesChunks, plugIsInst, plugScChans)
  , mHostInputs32(static_cast<size_t>(NInChannels()), nullptr)
  , mHostOutputs32(static_cast<size_t>(NOutChannels()), nullptr)
  , mHostInputs64(static_cast<size_t>(NInChannels()), nullptr)
  , mHostOutputs64(static_cast<size_t>(NOutChannels()), nullptr)
{
}

IPlugVST3::~IPlugVST3() = default;

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID iid, void** obj)
{
  if (!obj) return kInvalidArgument;
  // The cast selects the IUnitInfo subobject, which has its own address; a pointer to another base
  // would carry the wrong vtable. The reference is taken on behalf of the caller, who must release
  // it.
  if (IdEqual(iid, IUnitInfo::iid)) {
    addRef();
    *obj = static_cast<IUnitInfo*>(this);
    return kResultOk;
  }
  return SingleComponentEffect::queryInterface(iid, obj);
}

// Overrides the counting declared by both interface bases, so calls arriving through IUnitInfo
// reach the one count kept in SingleComponentEffect.
uint32 PLUGIN_API IPlugVST3::addRef()
{
  return SingleComponentEffect::addRef();
}

uint32 PLUGIN_API IPlugVST3::release()
{
  return SingleComponentEffect::release();
}

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  try {
    const tresult result = SingleComponentEffect::initialize(context);
    ReadHostName(context);
    // Buses and parameters are added only when the base succeeded, and its result is what the host
    // gets back.
    if (result == kResultOk) {
      AddBuses();
      AddHostParameters();
    }
    RestorePreset(0);
    return result;
  } catch (const std::bad_alloc&) {
    // Memory can run out halfway through registration, so parameters, buses and unit names all go
    // and no partial list remains behind the error code.
    parameters.removeAll();
    removeAudioBusses();
    mUnitNames.clear();
    return kOutOfMemory;
  }
}

tresult PLUGIN_API IPlugVST3::terminate()
{
  mViews.clear();
  mUnitNames.clear();
  return SingleComponentEffect::terminate();
}

void IPlugVST3::ReadHostName(FUnknown* context)
{
  if (!context) return;
  void* answer = nullptr;
  if (context->queryInterface(IHostApplication::iid, &answer) != kResultOk || !answer) return;
  auto* host = static_cast<IHostApplication*>(answer);
  String128 name{};
  if (host->getName(name) == kResultOk) {
    // String128 holds 128 characters; ending it at index 127 bounds the text even if the host
    // wrote no terminator.
    name[127] = 0;
    SetHost(UString::LowBytes(name, kMaxHostNameChars).c_str(), 0);
  }
  // The successful queryInterface handed over a reference, which is returned whether or not
  // getName worked.
  host->release();
}

void IPlugVST3::AddBuses()
{
  if (NInChannels() > 0) addAudioInput("Main Input", SpeakerArr::forChannelCount(NInChannels()));
  if (NOutChannels() > 0) addAudioOutput("Output", SpeakerArr::forChannelCount(NOutChannels()));
}

// Finds or creates the unit of a group. With an empty list, "EQ" is stored at position 0 and gets
// unit 1, "Comp" then gets unit 2, and a second "EQ" is found at position 0 and gets 1 again. A
// null or empty group belongs to the root unit.
UnitID IPlugVST3::UnitForGroup(const char* group)
{
  if (!group || !*group) return kRootUnitId;
  const auto it = std::find(mUnitNames.begin(), mUnitNames.end(), group);
  if (it != mUnitNames.end()) return static_cast<UnitID>(it - mUnitNames.begin()) + 1;
  mUnitNames.emplace_back(group);
  return static_cast<UnitID>(mUnitNames.size());
}

void IPlugVST3::AddHostParameters()
{
  if (NPresets() > 0)
    parameters.addParameter(std::make_unique<Parameter>("Preset", kPresetParamId, "", 0.0, NPresets(),
                                                        ParameterInfo::kIsProgramChange, kRootUnitId));
  if (!IsInst()) {
    auto bypass = std::make_unique<StringListParameter>(
      "Bypass", kBypassParamId, "", ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass);
    // List position is the value: "off" is normalised 0 and "on" is 1, as getParamNormalized
    // reports for this id.
    bypass->appendString("off");
    bypass->appendString("on");
    parameters.addParameter(std::move(bypass));
  }
  for (int i = 0; i < NParams(); ++i) {
    const IParam* param = GetParam(i);
    const UnitID unit = UnitForGroup(param->GetGroupForHost());
    const int32 automate = param->GetCanAutomate() ? ParameterInfo::kCanAutomate : 0;
    const auto id = static_cast<ParamID>(i);
    if (param->Type() == IParam::kTypeBool) {
      auto list = std::make_unique<StringListParameter>(param->GetNameForHost(), id, "",
                                                        automate | ParameterInfo::kIsList, unit);
      // The text for 0.0 must be appended before the one for 1.0, or the host would show the
      // switch reversed.
      list->appendString(param->GetDisplayForHost(0.0, false, true).c_str());
      list->appendString(param->GetDisplayForHost(1.0, false, true).c_str());
      parameters.addParameter(std::move(list));
    } else {
      parameters.addParameter(std::make_unique<ShapedRangeParameter>(*param, id, automate, unit));
    }
  }
}

IParam* IPlugVST3::ParamForId(ParamID id)
{
  // The unsigned comparison rejects large ids before the cast to int could turn them negative.
  return id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
}

void IPlugVST3::AddView(IPlugVST3View* view)
{
  mViews.push_back(view);
}

void IPlugVST3::RemoveView(IPlugVST3View* view)
{
  // Erasing the tail left by remove makes this a no-op for a view that is not listed.
  mViews.erase(std::remove(mViews.begin(), mViews.end(), view), mViews.end());
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  if (!name || std::strcmp(name, kEditorViewType) != 0) return nullptr;
  try {
    return new IPlugVST3View(*this);
  } catch (const std::bad_alloc&) {
    // The exception must not cross the interface into the host, so failure becomes a null view.
    return nullptr;
  }
}

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  if (GetParam(paramIdx)) beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  if (GetParam(paramIdx)) performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  if (GetParam(paramIdx)) endEdit(static_cast<ParamID>(paramIdx));
}
