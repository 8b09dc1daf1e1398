#pragma once
// An in-process stand-in for the dynamic loader's view of the host libraries: libraries and
// routines are whatever a test puts in it.

#include <map>
#include <string>

#include "platform/rtassdk/HostLibraries.h"

class FakeHostResolver {
public:
  FakeHostResolver();
  ~FakeHostResolver();

  void AddLibrary(const std::string& name) { mLibraries[name]; }
  void AddRoutine(const std::string& library, const std::string& routine, void* proc)
  {
    mLibraries[library][routine] = proc;
  }
  int LiveReferences() const { return mLiveReferences; }

private:
  static void* Acquire(const char* name);
  static void* LookUp(void* library, const char* routine);
  static void Release(void* library);

  std::map<std::string, std::map<std::string, void*>> mLibraries;
  int mLiveReferences = 0;
  HostLibraryResolver mResolver;
};
