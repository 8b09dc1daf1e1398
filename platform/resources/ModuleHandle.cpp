#include "platform/resources/ModuleHandle.h"

#include <dlfcn.h>

namespace {
// Any object of this module serves to ask the loader where the module starts.
const char kAnchor = 0;
}  // namespace

ModuleHandle CurrentModuleHandle()
{
  Dl_info info{};
  if (dladdr(&kAnchor, &info) == 0) return nullptr;
  return info.dli_fbase;
}
