/*
 * Loads a library with dlopen after checking that the path names a regular file, looks up its
 * symbols, and unloads it when the last shared_ptr goes.
 */
#include "tools/orvek-host/SharedLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "tools/orvek-host/HostError.h"

std::shared_ptr<SharedLibrary> SharedLibrary::Open(const std::string& path)
{
  struct stat st {};
  if (stat(path.c_str(), &st) != 0)
    throw HostError("cannot load the plug-in " + path + ": " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw HostError("cannot load the plug-in " + path + ": it is a folder, not a library");
  if (!S_ISREG(st.st_mode)) throw HostError("cannot load the plug-in " + path + ": not a file");
  // A path without a slash would make dlopen search the library path instead.
  const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  // Clears any older error, so the reason read below belongs to this dlopen.
  dlerror();
  void* handle = dlopen(openPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    throw HostError("cannot load the plug-in " + path + ": " + (reason ? reason : "unknown reason"));
  }
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<SharedLibrary>(new SharedLibrary(handle, path));
}

// Pointers obtained from Symbol must not be used after this.
SharedLibrary::~SharedLibrary()
{
  dlclose(mHandle);
}

void* SharedLibrary::Symbol(const char* name) const
{
  dlerror();
  return dlsym(mHandle, name);
}
