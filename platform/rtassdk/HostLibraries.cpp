/*
 * Reaches host libraries through a replaceable table of three functions, with HostLibrary pairing
 * each acquire with a release.
 */
#include "platform/rtassdk/HostLibraries.h"

#include <dlfcn.h>

#include <atomic>

namespace {
void* SystemAcquire(const char* name)
{
  // RTLD_NOLOAD finds only a library already loaded, yet still adds a reference that dlclose must
  // give back.
  return name ? dlopen(name, RTLD_NOW | RTLD_NOLOAD) : nullptr;
}

void* SystemLookUp(void* library, const char* routine)
{
  return (library && routine) ? dlsym(library, routine) : nullptr;
}

void SystemRelease(void* library)
{
  if (library) dlclose(library);
}

constexpr HostLibraryResolver kSystemResolver{SystemAcquire, SystemLookUp, SystemRelease};
std::atomic<const HostLibraryResolver*> gResolver{&kSystemResolver};
} // namespace

const HostLibraryResolver& SystemHostLibraryResolver() { return kSystemResolver; }

void SetHostLibraryResolver(const HostLibraryResolver* resolver)
{
  // Only the pointer is kept, so the resolver must outlive its use.
  gResolver.store(resolver ? resolver : &kSystemResolver);
}

const HostLibraryResolver& GetHostLibraryResolver() { return *gResolver.load(); }

// The resolver is fixed here, so a later replacement cannot send the release elsewhere.
HostLibrary::HostLibrary(const char* name) : mResolver(GetHostLibraryResolver()), mLibrary(mResolver.acquire(name)) {}

HostLibrary::~HostLibrary()
{
  if (mLibrary) mResolver.release(mLibrary);
}

void* HostLibrary::LookUpRaw(const char* routine) const
{
  return mLibrary ? mResolver.lookUp(mLibrary, routine) : nullptr;
}
