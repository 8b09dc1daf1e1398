/*
 * Answers library lookups from the maps of one live fake. The resolver callbacks carry no context
 * argument, so they reach the fake through gActive, which the constructor sets and the destructor
 * clears.
 */
#include "tests/rtas/sdk/FakeHostResolver.h"

namespace {
FakeHostResolver* gActive = nullptr;
}

FakeHostResolver::FakeHostResolver() : mResolver{&Acquire, &LookUp, &Release}
{
  gActive = this;
  SetHostLibraryResolver(&mResolver);
}

FakeHostResolver::~FakeHostResolver()
{
  SetHostLibraryResolver(nullptr);
  gActive = nullptr;
}

void* FakeHostResolver::Acquire(const char* name)
{
  auto it = gActive->mLibraries.find(name ? name : "");
  if (it == gActive->mLibraries.end()) return nullptr;
  ++gActive->mLiveReferences;
  // The handle is the address of the map entry, which std::map keeps valid while more libraries
  // are added.
  return &it->second;
}

void* FakeHostResolver::LookUp(void* library, const char* routine)
{
  auto& routines = *static_cast<std::map<std::string, void*>*>(library);
  auto it = routines.find(routine ? routine : "");
  return it == routines.end() ? nullptr : it->second;
}

void FakeHostResolver::Release(void*) { --gActive->mLiveReferences; }
