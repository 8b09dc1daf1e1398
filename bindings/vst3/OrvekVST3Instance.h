#pragma once
// Creation of plug-in objects for the VST3 factory.

#include "platform/vst3sdk/interfaces/FUnknown.h"

class Orvek;

namespace OrvekVST3 {

// A new, fully built Orvek, made under the process-wide instance-creation lock; null when
// allocation or construction failed. Any host thread.
Orvek* CreatePluginInstance();
// The factory's create function: the new object's IAudioProcessor, holding the reference
// construction gave, or null. The context is the registration's and is not used.
Steinberg::FUnknown* CreateProcessorInstance(void* context);

// Allocates and constructs one object; called with the lock held. Kept apart so that a
// test module can build an instrumented object through the same creation path.
Orvek* NewOrvek();

} // namespace OrvekVST3
