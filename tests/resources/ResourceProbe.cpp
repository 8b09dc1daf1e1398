// A stand-in deliverable: a loadable module with its own copy of the resource table and of
// the bitmap cache, entered through a few C functions.

#include <atomic>
#include <memory>

#include "platform/resources/BitmapCache.h"
#include "platform/resources/FindResource.h"
#include "tests/resources/CountingBitmap.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

PROBE_EXPORT const void* probe_module_handle() { return CurrentModuleHandle(); }

PROBE_EXPORT const void* probe_find(const void* module, int id) { return FindResource(module, id, "PNG"); }

PROBE_EXPORT const void* probe_load(int id)
{
  return BitmapCache::ForThisModule().Load(CurrentModuleHandle(), id, "resources/img/probe.png");
}

// The image counts its deletion in the caller's counter, which outlives the module.
PROBE_EXPORT void probe_add_counted(int id, std::atomic<int>* deleted)
{
  BitmapCache::ForThisModule().Add(id, std::make_unique<CountingBitmap>(deleted, 1));
}
