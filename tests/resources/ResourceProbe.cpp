// A stand-in deliverable: a loadable module with its own copy of the resource table and of
// the bitmap cache, entered through a few C functions.

#include <memory>

#include "platform/lice/LICE_MemBitmap.h"
#include "platform/resources/BitmapCache.h"
#include "platform/resources/FindResource.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Tells the test, through a counter it owns, when the module has deleted the image.
class CountingBitmap final : public LICE_IBitmap {
public:
  explicit CountingBitmap(int* deleted) : mDeleted(deleted) {}
  ~CountingBitmap() override { ++*mDeleted; }
  int Width() const override { return mPixels.Width(); }
  int Height() const override { return mPixels.Height(); }
  int RowSpan() const override { return mPixels.RowSpan(); }
  LICE_pixel* Bits() override { return mPixels.Bits(); }
  const LICE_pixel* Bits() const override { return mPixels.Bits(); }
  void Resize(int w, int h) override { mPixels.Resize(w, h); }

private:
  int* mDeleted;
  LICE_MemBitmap mPixels;
};

}  // namespace

PROBE_EXPORT const void* probe_module_handle() { return CurrentModuleHandle(); }

PROBE_EXPORT const void* probe_find(const void* module, int id)
{
  return FindResource(module, id, "PNG");
}

PROBE_EXPORT const void* probe_load(int id)
{
  return BitmapCache::ForThisModule().Load(CurrentModuleHandle(), id, "resources/img/probe.png");
}

PROBE_EXPORT void probe_add_counted(int id, int* deleted)
{
  BitmapCache::ForThisModule().Add(id, std::make_unique<CountingBitmap>(deleted));
}
