#pragma once
// Blocks the VST3 tests send: parameter flushes and audio blocks with noise.

#include "tests/hosts/vst3/HostAudioBlock.h"
#include "tests/hosts/vst3/HostParameterChanges.h"
#include "tests/hosts/vst3/PluginInstance.h"

namespace vst3test {

// A block of 0 samples and no buses that only carries parameter changes.
inline Steinberg::tresult Flush(vst3host::PluginInstance& instance, vst3host::HostParameterChanges& changes)
{
  Steinberg::Vst::ProcessData data{};
  data.symbolicSampleSize = Steinberg::Vst::kSample32;
  data.inputParameterChanges = &changes;
  return instance.Process(data);
}

// Sets one host parameter through a flush.
inline Steinberg::tresult SetThroughProcess(vst3host::PluginInstance& instance, Steinberg::Vst::ParamID id,
                                            double normalized)
{
  vst3host::HostParameterChanges changes;
  changes.Add(id, {{0, normalized}});
  return Flush(instance, changes);
}

} // namespace vst3test
