#pragma once
// The parameter changes the test host hands to a block: one queue of points per parameter.

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/vst3sdk/interfaces/IParameterChanges.h"
#include "tests/hosts/vst3/HostObject.h"

namespace vst3host {

class HostParamValueQueue : public HostObject<Steinberg::Vst::IParamValueQueue> {
public:
  explicit HostParamValueQueue(Steinberg::Vst::ParamID id) : mId(id) {}

  // Every getPoint answers kResultFalse.
  void MakeUnreadable() { mUnreadable = true; }

  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
  Steinberg::int32 PLUGIN_API getPointCount() override { return static_cast<Steinberg::int32>(mPoints.size()); }
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;

private:
  Steinberg::Vst::ParamID mId;
  std::vector<std::pair<Steinberg::int32, double>> mPoints;
  bool mUnreadable = false;
};

class HostParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges> {
public:
  // A queue for id holding the points (sample offset, normalised value), in this order.
  HostParamValueQueue& Add(Steinberg::Vst::ParamID id,
                           std::initializer_list<std::pair<Steinberg::int32, double>> points);
  // getParameterData answers null at this index.
  void AddNullQueue() { mQueues.emplace_back(); }

  Steinberg::int32 PLUGIN_API getParameterCount() override { return static_cast<Steinberg::int32>(mQueues.size()); }
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                Steinberg::int32& index) override;

  // True while every queue is held by nobody but the test.
  bool QueuesReleased() const;

private:
  std::vector<std::unique_ptr<HostParamValueQueue>> mQueues;
};

} // namespace vst3host
