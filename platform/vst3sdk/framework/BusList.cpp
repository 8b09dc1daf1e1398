/*
 * Stores and looks up buses by index; no entry is ever null because add and replace refuse null,
 * so a null from at means an index out of range.
 */
#include "platform/vst3sdk/framework/BusList.h"

namespace Steinberg::Vst {

AudioBus* BusList::at(int32 index) const
{
  return (index >= 0 && index < size()) ? buses[static_cast<size_t>(index)].get() : nullptr;
}

AudioBus* BusList::add(std::unique_ptr<AudioBus> bus)
{
  if (!bus) return nullptr;
  buses.push_back(std::move(bus));
  return buses.back().get();
}

bool BusList::replace(int32 index, std::unique_ptr<AudioBus> bus)
{
  if (!bus || index < 0 || index >= size()) return false;
  buses[static_cast<size_t>(index)] = std::move(bus);
  return true;
}

} // namespace Steinberg::Vst
