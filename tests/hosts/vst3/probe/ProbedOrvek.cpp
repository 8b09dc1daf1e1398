// The plug-in object of the test module: an Orvek that counts the framework's calls.

#include "bindings/vst3/OrvekVST3Instance.h"
#include "core/Orvek.h"
#include "tests/hosts/vst3/OrvekProbe.h"

#define ORVEK_PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
OrvekProbeCounters gCounters;

// Each override counts first and then forwards to Orvek, so the plug-in still does its usual work
// while it is being counted.
class ProbedOrvek final : public Orvek {
public:
  ProbedOrvek() : Orvek(IPlugInstanceInfo{}) { ++gCounters.constructed; }
  ~ProbedOrvek() override { ++gCounters.destroyed; }

  void ResetForSampleRate() override
  {
    ++gCounters.resets;
    Orvek::ResetForSampleRate();
  }
  void ApplyParameterChange(int paramIdx) override
  {
    ++gCounters.applyCalls;
    // An index outside the table still shows in applyCalls, just not in applied.
    if (paramIdx >= 0 && paramIdx < OrvekProbeCounters::kMaxParams) ++gCounters.applied[paramIdx];
    Orvek::ApplyParameterChange(paramIdx);
  }
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override
  {
    ++gCounters.processBlocks;
    Orvek::ProcessBlock(inputs, outputs, nFrames);
  }
};
} // namespace

namespace OrvekVST3 {

Orvek* NewOrvek()
{
  return new ProbedOrvek();
}

} // namespace OrvekVST3

ORVEK_PROBE_EXPORT OrvekProbeCounters* OrvekProbeGetCounters()
{
  return &gCounters;
}

// An instance alive across this call later adds to destroyed with no matching constructed.
ORVEK_PROBE_EXPORT void OrvekProbeClearCounters()
{
  gCounters.constructed = 0;
  gCounters.destroyed = 0;
  gCounters.resets = 0;
  gCounters.processBlocks = 0;
  gCounters.applyCalls = 0;
  for (auto& count : gCounters.applied) count = 0;
}

// UI thread, as the editor's controls would call it.
ORVEK_PROBE_EXPORT bool OrvekProbeEdit(Steinberg::FUnknown* unknown, int paramIdx, double normalizedValue)
{
  // A successful queryInterface adds a reference, which the release below gives back once the edit
  // is done.
  void* obj = nullptr;
  if (!unknown || unknown->queryInterface(Steinberg::Vst::IComponent::iid, &obj) != Steinberg::kResultOk) return false;
  auto* component = static_cast<Steinberg::Vst::IComponent*>(obj);
  // Gives null for a component of another class; the function then edits nothing and returns
  // false.
  auto* plug = dynamic_cast<ProbedOrvek*>(component);
  if (plug) {
    // The value is set between begin and end, so the edit forms one complete gesture.
    plug->BeginInformHostOfParamChange(paramIdx);
    plug->SetParameterFromGUI(paramIdx, normalizedValue);
    plug->EndInformHostOfParamChange(paramIdx);
  }
  component->release();
  // The reference is gone by now, so plug is compared with null but not dereferenced.
  return plug != nullptr;
}
