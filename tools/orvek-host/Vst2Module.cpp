// Loading a VST 2.4 effect as Linux hosts do: dlopen, then VSTPluginMain (or the older main).

#include <sys/stat.h>

#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/PluginHost.h"
#include "tools/orvek-host/Vst2Instance.h"

namespace {

// Holds the library and its entry point together. An instance gets its own share of the library,
// so it may outlive the module that made it.
class Vst2Module final : public PluginModule {
public:
  Vst2Module(std::shared_ptr<SharedLibrary> library, Vst2EntryProc entry) : mLibrary(std::move(library)), mEntry(entry) {}
  const char* FormatName() const override { return "VST2"; }
  std::unique_ptr<PluginInstance> CreateInstance() override { return std::make_unique<Vst2Instance>(mLibrary, mEntry); }

private:
  std::shared_ptr<SharedLibrary> mLibrary;
  Vst2EntryProc mEntry;
};

} // namespace

// VSTPluginMain wins when both names are exported. The entry point is only looked up here; it
// first runs when CreateInstance builds an instance.
std::unique_ptr<PluginModule> LoadVst2Module(const std::string& path)
{
  std::shared_ptr<SharedLibrary> library = SharedLibrary::Open(path);
  void* entry = library->Symbol("VSTPluginMain");
  if (!entry) entry = library->Symbol("main");
  if (!entry)
    throw HostError("cannot load the plug-in " + path + ": not a VST2 plug-in (it exports neither VSTPluginMain nor main)");
  return std::make_unique<Vst2Module>(std::move(library), reinterpret_cast<Vst2EntryProc>(entry));
}
