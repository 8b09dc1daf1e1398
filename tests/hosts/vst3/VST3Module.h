#pragma once
// A VST3 bundle loaded the way Linux hosts load it: the library named after the bundle in
// Contents/x86_64-linux, dlopen, ModuleEntry; ModuleExit and dlclose when it goes.

#include <string>

#include "platform/vst3sdk/interfaces/IPluginFactory.h"
#include "tests/hosts/vst3/HostRef.h"

namespace vst3host {

class VST3Module {
public:
  explicit VST3Module(const std::string& bundlePath);
  ~VST3Module();
  VST3Module(const VST3Module&) = delete;
  VST3Module& operator=(const VST3Module&) = delete;

  // <bundle>/Contents/x86_64-linux/<bundle stem>.so
  static std::string LibraryPath(const std::string& bundlePath);
  // The bundle path an environment variable names; empty when unset.
  static std::string BundleFromEnv(const char* variable);

  bool Loaded() const { return mHandle != nullptr && mEntered; }
  const std::string& Error() const { return mError; }
  void* Symbol(const char* name) const;

  // GetPluginFactory, with the reference it hands the caller.
  HostRef<Steinberg::IPluginFactory> Factory() const;
  // Raw calls of the two load hooks, for tests of their pairing.
  bool CallModuleEntry();
  bool CallModuleExit();

private:
  void* mHandle = nullptr;
  bool mEntered = false;
  std::string mError;
};

} // namespace vst3host
