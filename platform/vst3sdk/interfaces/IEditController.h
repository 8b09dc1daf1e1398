/*
 * Describes how a host lists parameters, converts and sets their values, stores controller state
 * and opens the editor. Parameters are found by index in getParameterInfo, and the id from there
 * is the key for the later calls. Values cross this boundary normalised to 0..1, with the plain
 * form reached through the two conversion methods. ParameterInfo and the vtables are binary
 * layouts, so their order is fixed.
 */
#pragma once
// The edit controller: host parameters, their conversions, controller state and the editor.

#include <cstddef>

#include "platform/vst3sdk/interfaces/IBStream.h"
#include "platform/vst3sdk/interfaces/IComponentHandler.h"
#include "platform/vst3sdk/interfaces/IPlugView.h"
#include "platform/vst3sdk/interfaces/IPluginBase.h"
#include "platform/vst3sdk/interfaces/VstTypes.h"

namespace Steinberg::Vst {

// The id and three 256-byte texts end at 772, and stepCount fills the gap up to 776, where the
// double is aligned without padding.
struct ParameterInfo {
  enum ParameterFlags : int32 {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16,
  };

  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  // One less than the number of values: 0 means continuous, 1 a switch, and a list of five names
  // has 4.
  int32 stepCount;
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32 flags;
};
static_assert(sizeof(ParameterInfo) == 792 && offsetof(ParameterInfo, defaultNormalizedValue) == 776);

// The name of the one editor view createView knows.
inline constexpr const char* kEditorViewType = "editor";

class IEditController : public IPluginBase {
public:
  // Receives the state saved by the processing component, whereas setState and getState deal with
  // the controller's own.
  virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;
  virtual int32 PLUGIN_API getParameterCount() = 0;
  virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  // The text field holds 128 units including the terminator.
  virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
  virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
  virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
  virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
  virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

// Derives from FUnknown rather than IEditController, so a host reaches it by asking queryInterface
// for its own iid.
class IEditController2 : public FUnknown {
public:
  virtual tresult PLUGIN_API setKnobMode(int32 mode) = 0;
  virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
  virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
};

} // namespace Steinberg::Vst
