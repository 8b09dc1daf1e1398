/*
 * Gives the plug-in a bounded copy of the host's name and refuses every request for a host-made
 * object.
 */
#include "tests/hosts/vst3/HostApplication.h"

#include <algorithm>

namespace vst3host {

Steinberg::tresult PLUGIN_API HostApplication::getName(Steinberg::String128 name)
{
  if (!name) return Steinberg::kInvalidArgument;
  const size_t n = std::min<size_t>(mName.size(), 127);
  // A 200-character name gives 127 characters, leaving index 127 for the terminator.
  std::copy_n(mName.begin(), n, name);
  name[n] = 0;
  return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostApplication::createInstance(Steinberg::TUID, Steinberg::TUID, void** obj)
{
  if (obj) *obj = nullptr;
  return Steinberg::kResultFalse;
}

} // namespace vst3host
