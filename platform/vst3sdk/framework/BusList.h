#pragma once
// The audio buses of one direction, by index.

#include <memory>
#include <vector>

#include "platform/vst3sdk/framework/AudioBus.h"

namespace Steinberg::Vst {

class BusList {
public:
  explicit BusList(BusDirection direction) : direction(direction) {}

  BusDirection getDirection() const { return direction; }
  int32 size() const { return static_cast<int32>(buses.size()); }
  AudioBus* at(int32 index) const;
  AudioBus* add(std::unique_ptr<AudioBus> bus);
  // Puts a new bus in the place of the one at index; false when there is none.
  bool replace(int32 index, std::unique_ptr<AudioBus> bus);
  void clear() { buses.clear(); }

private:
  BusDirection direction;
  std::vector<std::unique_ptr<AudioBus>> buses;
};

} // namespace Steinberg::Vst
