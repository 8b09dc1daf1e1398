#pragma once
// A bus of a component: name, type, flags and the host's activation; audio buses also
// carry their speaker arrangement.

#include <atomic>
#include <string>

#include "platform/vst3sdk/interfaces/IComponent.h"

namespace Steinberg::Vst {

class Bus {
public:
  Bus(const char* name, BusType busType, int32 flags);
  virtual ~Bus();
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  // The host activates buses on its user-interface thread and processing reads the mark.
  bool isActive() const { return active.load(std::memory_order_acquire); }
  void setActive(bool state) { active.store(state, std::memory_order_release); }
  const std::string& getName() const { return name; }
  BusType getBusType() const { return busType; }
  int32 getFlags() const { return flags; }

  virtual bool getInfo(BusInfo& info) const;

private:
  std::string name;
  BusType busType;
  int32 flags;
  std::atomic<bool> active{false};
};

class AudioBus : public Bus {
public:
  AudioBus(const char* name, BusType busType, int32 flags, SpeakerArrangement arr);

  SpeakerArrangement getArrangement() const { return speakerArr; }
  void setArrangement(SpeakerArrangement arr) { speakerArr = arr; }
  int32 getChannelCount() const { return SpeakerArr::getChannelCount(speakerArr); }

  bool getInfo(BusInfo& info) const override;

private:
  SpeakerArrangement speakerArr;
};

} // namespace Steinberg::Vst
