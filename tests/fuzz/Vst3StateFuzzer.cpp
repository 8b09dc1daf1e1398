// Hands fuzzed streams to the VST3 layer's setState. Byte 0 is the largest read the stream
// delivers at once (0: no limit), bytes 1-2 the position from which its reads fail (0xFFFF:
// never), the rest the stream's bytes. Whatever was read, the state the instance then saves
// must read back to the same state.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/Orvek.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/hosts/vst3/HostStream.h"

using namespace Steinberg;

namespace {
struct Instance {
  Instance()
  {
    plug->initialize(nullptr);
    void* obj = nullptr;
    if (plug->queryInterface(Vst::IEditController::iid, &obj) != kResultOk) std::abort();
    controller = static_cast<Vst::IEditController*>(obj);
    if (plug->queryInterface(Vst::IComponent::iid, &obj) != kResultOk) std::abort();
    component = static_cast<Vst::IComponent*>(obj);
  }
  Orvek* plug = new Orvek(IPlugInstanceInfo{});
  Vst::IEditController* controller = nullptr;
  Vst::IComponent* component = nullptr;
};

std::vector<uint8_t> SavedState(Vst::IEditController& controller)
{
  vst3host::HostStream stream;
  if (controller.getState(&stream) != kResultOk) {
    std::fprintf(stderr, "no state saved\n");
    std::abort();
  }
  return stream.Bytes();
}

void SavedStateReadsBack(Vst::IEditController& controller)
{
  const std::vector<uint8_t> saved = SavedState(controller);
  vst3host::HostStream stream(saved);
  if (controller.setState(&stream) != kResultOk || SavedState(controller) != saved) {
    std::fprintf(stderr, "the saved state does not read back\n");
    std::abort();
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Instance instance;
  if (size < 3) return 0;
  vst3host::HostStream stream(std::vector<uint8_t>(data + 3, data + size));
  if (data[0] != 0) stream.SetMaxReadChunk(data[0]);
  const int failFrom = data[1] | (data[2] << 8);
  if (failFrom != 0xFFFF) stream.FailReadsFrom(failFrom);

  const tresult result = instance.controller->setState(&stream);
  if (result != kResultOk && result != kResultFalse) {
    std::fprintf(stderr, "unexpected result %d\n", static_cast<int>(result));
    std::abort();
  }
  // The component keeps no state of its own and reads nothing.
  vst3host::HostStream untouched(std::vector<uint8_t>(data + 3, data + size));
  if (instance.component->setState(&untouched) != kNotImplemented || untouched.ReadCalls() != 0) std::abort();

  FuzzChecks::ParametersInRange(*instance.plug);
  FuzzChecks::AudioIsFinite(*instance.plug);
  SavedStateReadsBack(*instance.controller);
  return 0;
}
