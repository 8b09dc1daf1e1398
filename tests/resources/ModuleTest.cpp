// One deliverable's table and cache are its own: a second module loaded beside the test
// has its own handle, its own resources and its own cache, which dies when it is unloaded.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>

#include "platform/resources/BitmapCache.h"
#include "platform/resources/FindResource.h"

namespace {

// Owns one dlopen handle and releases it on destruction, or earlier through Close.
class Probe {
public:
  // RTLD_LOCAL keeps the module's symbols out of the global scope, so its functions are reached
  // through dlsym on this handle.
  Probe() : mHandle(dlopen(RESOURCE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  ~Probe() { Close(); }
  bool Loaded() const { return mHandle != nullptr; }
  template <class F>
  F* Get(const char* name) const { return reinterpret_cast<F*>(dlsym(mHandle, name)); }
  void Close()
  {
    if (mHandle) dlclose(mHandle);
    // Clearing the handle makes a second Close, such as the one in the destructor, do nothing.
    mHandle = nullptr;
  }

private:
  void* mHandle;
};

using HandleFn = const void*();
using FindFn = const void*(const void*, int);
using LoadFn = const void*(int);
using AddCountedFn = void(int, std::atomic<int>*);

TEST(ModuleResources, EachModuleFindsOnlyItsOwnTable)
{
  Probe probe;
  ASSERT_TRUE(probe.Loaded()) << dlerror();
  const void* probeModule = probe.Get<HandleFn>("probe_module_handle")();
  FindFn* probeFind = probe.Get<FindFn>("probe_find");
  ASSERT_NE(probeModule, nullptr);
  EXPECT_NE(probeModule, CurrentModuleHandle());

  const void* own = probeFind(probeModule, 106);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, FindResource(CurrentModuleHandle(), 106, "PNG"));  // a copy of its own
  EXPECT_EQ(probeFind(CurrentModuleHandle(), 106), nullptr);
  EXPECT_EQ(probeFind(nullptr, 106), nullptr);
  EXPECT_EQ(FindResource(probeModule, 106, "PNG"), nullptr);
}

TEST(ModuleResources, EachModuleHasItsOwnCache)
{
  Probe probe;
  ASSERT_TRUE(probe.Loaded()) << dlerror();
  LoadFn* probeLoad = probe.Get<LoadFn>("probe_load");
  const void* inProbe = probeLoad(105);
  ASSERT_NE(inProbe, nullptr);
  EXPECT_EQ(probeLoad(105), inProbe);
  LICE_IBitmap* here = BitmapCache::ForThisModule().Load(CurrentModuleHandle(), 105, "knob.png");
  ASSERT_NE(here, nullptr);
  // Both sides loaded ID 105, so equal pointers would mean one cache shared across the modules.
  EXPECT_NE(static_cast<const void*>(here), inProbe);
}

TEST(ModuleResources, UnloadingTheModuleDeletesItsImages)
{
  // Declared before the probe so that it still exists when the module's images are destroyed.
  std::atomic<int> deleted{0};
  Probe probe;
  ASSERT_TRUE(probe.Loaded()) << dlerror();
  probe.Get<AddCountedFn>("probe_add_counted")(101, &deleted);
  // The same ID is used twice on purpose: both images are kept, and both must be deleted.
  probe.Get<AddCountedFn>("probe_add_counted")(101, &deleted);
  EXPECT_EQ(deleted, 0);
  probe.Close();
  // With RTLD_NOLOAD, dlopen returns null when the library is not resident. This separates a
  // module that never unloaded from a cache that failed to delete its images.
  ASSERT_EQ(dlopen(RESOURCE_PROBE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module stayed loaded";
  EXPECT_EQ(deleted, 2);
}

}  // namespace
