#pragma once
// Access to the host's libraries (DAE, DigiExt, DSI, DSPManager). The module never loads
// them itself: it finds them by name once the host has loaded them.

#include "platform/rtassdk/RtasHostInterface.h"

struct HostLibraryResolver {
  // A reference to the loaded library of this name, or null when the host has not loaded it.
  void* (*acquire)(const char* name);
  // The named routine of an acquired library, or null.
  void* (*lookUp)(void* library, const char* routine);
  // Gives back a reference taken by acquire.
  void (*release)(void* library);
};

// The dynamic loader's view (dlopen with RTLD_NOLOAD, dlsym, dlclose).
const HostLibraryResolver& SystemHostLibraryResolver();
// Replaces the resolver; null restores the system one. For tests.
void SetHostLibraryResolver(const HostLibraryResolver* resolver);
const HostLibraryResolver& GetHostLibraryResolver();

// Holds one reference to a loaded host library for its lifetime.
class HostLibrary {
public:
  explicit HostLibrary(const char* name);
  ~HostLibrary();
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;

  bool IsLoaded() const { return mLibrary != nullptr; }
  template <typename Proc>
  Proc LookUp(const char* routine) const
  {
    return reinterpret_cast<Proc>(LookUpRaw(routine));
  }

private:
  void* LookUpRaw(const char* routine) const;

  const HostLibraryResolver& mResolver;
  void* mLibrary;
};
