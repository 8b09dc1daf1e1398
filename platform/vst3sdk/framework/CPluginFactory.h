#pragma once
// The module's class factory: the factory information, the registered classes in both
// text forms, and creation of instances by class ID.

#include <atomic>
#include <vector>

#include "platform/vst3sdk/interfaces/IPluginFactory.h"

namespace Steinberg {

class CPluginFactory : public IPluginFactory3 {
public:
  // Makes an object of a class; context is the registration's. Null when none could be made.
  using CreateFunction = FUnknown* (*)(void* context);
  static constexpr int kClassListGrowth = 10;

  explicit CPluginFactory(const PFactoryInfo& info);
  virtual ~CPluginFactory();
  CPluginFactory(const CPluginFactory&) = delete;
  CPluginFactory& operator=(const CPluginFactory&) = delete;

  // False, registering nothing, when the class list cannot grow.
  bool registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context = nullptr);

  // The module's factory: set while one exists, cleared when it is destroyed.
  static CPluginFactory* moduleFactory();
  static void setModuleFactory(CPluginFactory* factory);

  // FUnknown, any thread.
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  uint32 PLUGIN_API release() override;

  // IPluginFactory / 2 / 3, any thread.
  tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
  int32 PLUGIN_API countClasses() override;
  tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
  tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;
  tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
  tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  tresult PLUGIN_API setHostContext(FUnknown* context) override;

private:
  struct ClassEntry {
    PClassInfo2 info8;
    PClassInfoW info16;
    CreateFunction createFunc;
    void* context;
    // Registered in the 16-bit form.
    bool isUnicode;
  };

  const ClassEntry* entryAt(int32 index) const;

  std::atomic<int32> refCount{1};
  PFactoryInfo factoryInfo;
  std::vector<ClassEntry> classes;
};

} // namespace Steinberg
