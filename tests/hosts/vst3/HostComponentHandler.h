/*
 * Keeps a log of parameter gestures and restart requests that a test reads after driving the
 * plug-in. One edit of parameter 5 to 0.5 reads as begin 5, perform 5 with 0.5, end 5. No lock
 * guards the lists, so reading must not overlap with plug-in calls.
 */
#pragma once
// The test host's component handler: records every edit the plug-in reports.

#include <vector>

#include "platform/vst3sdk/interfaces/IComponentHandler.h"
#include "tests/hosts/vst3/HostObject.h"

namespace vst3host {

class HostComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler> {
public:
  struct Edit {
    enum Kind { kBegin, kPerform, kEnd } kind;
    Steinberg::Vst::ParamID id;
    double value;

    // Compares value exactly, without a tolerance.
    bool operator==(const Edit&) const = default;
  };

  Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
  Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

  const std::vector<Edit>& Edits() const { return mEdits; }
  const std::vector<Steinberg::int32>& Restarts() const { return mRestarts; }

private:
  std::vector<Edit> mEdits;
  std::vector<Steinberg::int32> mRestarts;
};

} // namespace vst3host
