// Load-time set-up of the AAX deliverable.

#include "platform/iplug/IPlugModule.h"
#include "platform/resources/ModuleHandle.h"

namespace {
// The editor loads its images from the module the loader has just mapped.
[[gnu::constructor]] void RecordModuleHandle()
{
  SetPluginModuleHandle(const_cast<void*>(CurrentModuleHandle()));
}
} // namespace
