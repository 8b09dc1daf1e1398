/*
 * Appends each plug-in notification to a list and answers kResultOk. Gesture begins, values and
 * ends share one list, so their relative order is kept across parameters; restart flags go to a
 * separate one.
 */
#include "tests/hosts/vst3/HostComponentHandler.h"

namespace vst3host {

Steinberg::tresult PLUGIN_API HostComponentHandler::beginEdit(Steinberg::Vst::ParamID id)
{
  // A begin carries no value; the fixed 0.0 lets tests compare whole entries.
  mEdits.push_back({Edit::kBegin, id, 0.0});
  return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostComponentHandler::performEdit(Steinberg::Vst::ParamID id,
                                                                Steinberg::Vst::ParamValue value)
{
  mEdits.push_back({Edit::kPerform, id, value});
  return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostComponentHandler::endEdit(Steinberg::Vst::ParamID id)
{
  mEdits.push_back({Edit::kEnd, id, 0.0});
  return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostComponentHandler::restartComponent(Steinberg::int32 flags)
{
  mRestarts.push_back(flags);
  return Steinberg::kResultOk;
}

} // namespace vst3host
