#pragma once
// A dlopen'ed plug-in library; closed when the object goes.

#include <memory>
#include <string>

class SharedLibrary {
public:
  // Opens as hosts do (RTLD_LAZY, local symbols). Throws HostError with the loader's reason.
  static std::shared_ptr<SharedLibrary> Open(const std::string& path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // nullptr when the library does not export name.
  void* Symbol(const char* name) const;
  void* Handle() const { return mHandle; }
  const std::string& Path() const { return mPath; }

private:
  SharedLibrary(void* handle, std::string path) : mHandle(handle), mPath(std::move(path)) {}

  void* mHandle;
  std::string mPath;
};
