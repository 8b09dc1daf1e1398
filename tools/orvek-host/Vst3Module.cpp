// Loading a VST3 module as Linux hosts do: the bundle's library for this machine, dlopen,
// ModuleEntry with the handle, GetPluginFactory, and the factory's audio-effect class.

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cstring>

#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/PluginHost.h"
#include "tools/orvek-host/Utf16.h"
#include "tools/orvek-host/Vst3Instance.h"

using namespace Steinberg;

namespace {

// Turns a path into a loaded VST3 module that can make plug-in instances. LoadVst3Module resolves
// the path to a shared library, checks its exports, runs ModuleEntry, takes the factory and picks
// the first audio-effect class, filling one Vst3Library record as it goes. Vst3Module then shares
// that record with the instances it creates, so it outlives the module object while an instance
// still holds it. A step that cannot go on throws HostError, which also drops the partly filled
// record. Factory texts are fixed-size arrays, so they are read up to a terminator or the array's
// end, whichever comes first.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// NAME.vst3/Contents/<machine>-linux/NAME.so for a bundle; a file is taken as the library itself.
std::string LibraryPath(const std::string& path)
{
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) throw HostError("cannot load the plug-in " + path + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return path;
  // Trailing slashes go first, or the name after the last slash would be empty: "/p/Orvek.vst3/"
  // becomes "/p/Orvek.vst3", which gives "Orvek.vst3".
  std::string bundle = path;
  while (bundle.size() > 1 && bundle.back() == '/') bundle.pop_back();
  const size_t slash = bundle.rfind('/');
  std::string stem = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
  // The suffix must end the name: in "Orvek.vst3" it starts at 5 and 5 + 5 is the length, 10,
  // while "Orvek.vst3.old" gives 10 against 14 and is refused.
  const size_t dot = stem.rfind(".vst3");
  if (dot == std::string::npos || dot + 5 != stem.size())
    throw HostError("cannot load the plug-in " + path + ": a folder that is not a .vst3 bundle");
  stem.resize(dot);
  // The folder follows the running machine's name, so on x86_64 the result is
  // Contents/x86_64-linux/Orvek.so inside the bundle.
  utsname machine{};
  uname(&machine);
  const std::string library = bundle + "/Contents/" + machine.machine + "-linux/" + stem + ".so";
  if (stat(library.c_str(), &st) != 0)
    throw HostError("cannot load the plug-in " + path + ": the bundle has no " + library.substr(bundle.size() + 1));
  return library;
}

class Vst3Module final : public PluginModule {
public:
  explicit Vst3Module(std::shared_ptr<Vst3Library> library) : mLibrary(std::move(library)) {}
  const char* FormatName() const override { return "VST3"; }
  std::unique_ptr<PluginInstance> CreateInstance() override { return std::make_unique<Vst3Instance>(mLibrary); }

private:
  std::shared_ptr<Vst3Library> mLibrary;
};

} // namespace

std::unique_ptr<PluginModule> LoadVst3Module(const std::string& path)
{
  auto module = std::make_shared<Vst3Library>();
  module->library = SharedLibrary::Open(LibraryPath(path));
  const std::string notVst3 = "cannot load the plug-in " + path + ": not a VST3 module (it does not export ";
  using ModuleEntryProc = bool (*)(void*);
  using ModuleExitProc = bool (*)();
  auto entry = reinterpret_cast<ModuleEntryProc>(module->library->Symbol("ModuleEntry"));
  auto exit = reinterpret_cast<ModuleExitProc>(module->library->Symbol("ModuleExit"));
  auto getFactory = reinterpret_cast<GetFactoryProc>(module->library->Symbol("GetPluginFactory"));
  if (!entry) throw HostError(notVst3 + "ModuleEntry)");
  if (!exit) throw HostError(notVst3 + "ModuleExit)");
  if (!getFactory) throw HostError(notVst3 + "GetPluginFactory)");
  if (!entry(module->library->Handle())) throw HostError("cannot load the plug-in " + path + ": its ModuleEntry failed");
  // Stored only once ModuleEntry has succeeded, so a failed entry leaves the record without an
  // exit function to call.
  module->moduleExit = exit;

  IPluginFactory* factory = getFactory();
  if (!factory) throw HostError("cannot load the plug-in " + path + ": it gives no factory");
  void* obj = nullptr;
  const tresult asked = factory->queryInterface(IPluginFactory::iid, &obj);
  // A successful queryInterface adds a reference of its own, which the record keeps. The one from
  // GetPluginFactory is dropped before the check, so the failing path gives it back too.
  factory->release();
  if (asked != kResultOk || !obj) throw HostError("cannot load the plug-in " + path + ": its factory is not a factory");
  module->factory = static_cast<IPluginFactory*>(obj);

  PFactoryInfo factoryInfo{};
  if (module->factory->getFactoryInfo(&factoryInfo) == kResultOk)
    module->vendor = Field(factoryInfo.vendor, sizeof factoryInfo.vendor);
  obj = nullptr;
  IPluginFactory2* factory2 = nullptr;
  // This interface is optional: without it the version stays empty and the vendor is the
  // factory's.
  if (module->factory->queryInterface(IPluginFactory2::iid, &obj) == kResultOk) factory2 = static_cast<IPluginFactory2*>(obj);
  bool found = false;
  const int32 count = module->factory->countClasses();
  for (int32 i = 0; i < count && !found; ++i) {
    PClassInfo info{};
    if (module->factory->getClassInfo(i, &info) != kResultOk) continue;
    if (Field(info.category, sizeof info.category) != kVstAudioEffectClass) continue;
    found = true;
    std::memcpy(module->classId, info.cid, sizeof(TUID));
    module->className = Field(info.name, sizeof info.name);
    PClassInfo2 info2{};
    if (factory2 && factory2->getClassInfo2(i, &info2) == kResultOk) {
      module->version = Field(info2.version, sizeof info2.version);
      const std::string classVendor = Field(info2.vendor, sizeof info2.vendor);
      // A class may leave its vendor blank; the factory's name then stands.
      if (!classVendor.empty()) module->vendor = classVendor;
    }
  }
  // Released ahead of the throw below, so that a factory with no audio effect does not keep this
  // reference.
  if (factory2) factory2->release();
  if (!found) throw HostError("cannot load the plug-in " + path + ": its factory lists no audio effect");
  return std::make_unique<Vst3Module>(std::move(module));
}
