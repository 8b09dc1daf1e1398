/*
 * Fills a bus description in two layers: the audio bus writes media type and channel count, then
 * the base adds name, type and flags.
 */
#include "platform/vst3sdk/framework/AudioBus.h"

#include "platform/vst3sdk/framework/UString.h"

namespace Steinberg::Vst {

// A null name becomes an empty string; the bus starts inactive.
Bus::Bus(const char* busName, BusType type, int32 busFlags)
  : name(busName ? busName : ""), busType(type), flags(busFlags)
{
}

Bus::~Bus() = default;

bool Bus::getInfo(BusInfo& info) const
{
  UString::FromUTF8(name.c_str(), info.name, 128);
  info.busType = busType;
  info.flags = static_cast<uint32>(flags);
  return true;
}

AudioBus::AudioBus(const char* busName, BusType type, int32 busFlags, SpeakerArrangement arr)
  : Bus(busName, type, busFlags), speakerArr(arr)
{
}

bool AudioBus::getInfo(BusInfo& info) const
{
  info.mediaType = kAudio;
  // Derived from the current arrangement at each call.
  info.channelCount = getChannelCount();
  return Bus::getInfo(info);
}

} // namespace Steinberg::Vst
