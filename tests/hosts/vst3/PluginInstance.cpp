/*
 * Takes one plug-in component through its life: creation, Initialize(), Prepare(), Shutdown(). Two
 * flags remember which steps succeeded, so that Shutdown() undoes just those.
 */
#include "tests/hosts/vst3/PluginInstance.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

PluginInstance::PluginInstance(IPluginFactory* factory, const char* cid)
{
  void* obj = nullptr;
  // On failure all references stay empty; Initialize() and Prepare() need a created component.
  if (!factory || factory->createInstance(cid, IComponent::iid, &obj) != kResultOk) return;
  mComponent.Reset(static_cast<IComponent*>(obj));
  mProcessor = QueryInterface<IAudioProcessor>(mComponent.get());
  mController = QueryInterface<IEditController>(mComponent.get());
  mUnits = QueryInterface<IUnitInfo>(mComponent.get());
}

PluginInstance::~PluginInstance()
{
  Shutdown();
}

tresult PluginInstance::Initialize(FUnknown* context)
{
  const tresult result = mComponent->initialize(context);
  // A failed repeat call does not clear the flag, so the earlier success still gets its
  // terminate().
  mInitialized = mInitialized || result == kResultOk;
  return result;
}

tresult PluginInstance::Prepare(double sampleRate, int32 maxBlock, int32 sampleSize, bool activateBuses)
{
  ProcessSetup setup{kRealtime, sampleSize, maxBlock, sampleRate};
  // Setup and bus activation must precede setActive(true).
  const tresult result = mProcessor->setupProcessing(setup);
  if (result != kResultOk) return result;
  if (activateBuses) {
    for (BusDirection dir : {kInput, kOutput})
      for (int32 i = 0; i < mComponent->getBusCount(kAudio, dir); ++i) mComponent->activateBus(kAudio, dir, i, true);
  }
  mActive = mComponent->setActive(true) == kResultOk;
  return kResultOk;
}

void PluginInstance::Shutdown()
{
  // Reverse order of start-up: deactivate, terminate, then release the interfaces. Cleared flags
  // and references make a second call, such as the destructor's, do nothing.
  if (mComponent && mActive) mComponent->setActive(false);
  mActive = false;
  if (mComponent && mInitialized) mComponent->terminate();
  mInitialized = false;
  mUnits.Reset();
  mController.Reset();
  mProcessor.Reset();
  mComponent.Reset();
}

} // namespace vst3host
