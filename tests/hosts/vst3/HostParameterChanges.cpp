/*
 * Builds and serves the automation for a block. Add() creates a queue and fills it through the
 * same addPoint() a plug-in would call; the plug-in then walks queues and points by index.
 */
#include "tests/hosts/vst3/HostParameterChanges.h"

#include <algorithm>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API HostParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  // On refusal sampleOffset and value stay untouched.
  if (mUnreadable || index < 0 || index >= getPointCount()) return kResultFalse;
  sampleOffset = mPoints[static_cast<size_t>(index)].first;
  value = mPoints[static_cast<size_t>(index)].second;
  return kResultOk;
}

tresult PLUGIN_API HostParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
  // Points are neither sorted nor merged, so a test can supply offsets in any order.
  mPoints.emplace_back(sampleOffset, value);
  index = getPointCount() - 1;
  return kResultOk;
}

HostParamValueQueue& HostParameterChanges::Add(ParamID id, std::initializer_list<std::pair<int32, double>> points)
{
  mQueues.push_back(std::make_unique<HostParamValueQueue>(id));
  // The queue sits behind a unique_ptr, so this reference survives later growth of mQueues.
  HostParamValueQueue& queue = *mQueues.back();
  for (const auto& [offset, value] : points) {
    int32 index = 0;
    queue.addPoint(offset, value, index);
  }
  return queue;
}

IParamValueQueue* PLUGIN_API HostParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || index >= getParameterCount()) return nullptr;
  return mQueues[static_cast<size_t>(index)].get();
}

IParamValueQueue* PLUGIN_API HostParameterChanges::addParameterData(const ParamID& id, int32& index)
{
  // No search for an existing id: adding one twice gives two queues.
  mQueues.push_back(std::make_unique<HostParamValueQueue>(id));
  index = getParameterCount() - 1;
  return mQueues.back().get();
}

bool HostParameterChanges::QueuesReleased() const
{
  // Null queues count as released.
  return std::all_of(mQueues.begin(), mQueues.end(), [](const auto& q) { return !q || q->RefCount() == 1; });
}

} // namespace vst3host
