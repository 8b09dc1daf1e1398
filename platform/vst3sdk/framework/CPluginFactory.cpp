/*
 * Keeps a list of classes that a host can enumerate and instantiate. registerClass stores each
 * description in 8-bit and 16-bit form, so the class information calls only look up an entry and
 * copy from it, while createInstance finds an entry by class ID and runs its creation function.
 * The factory counts its own references and deletes itself when the last one goes. A module-wide
 * pointer gives access to one factory but holds no reference to it.
 */
#include "platform/vst3sdk/framework/CPluginFactory.h"

#include <new>

#include "platform/vst3sdk/framework/UString.h"

namespace Steinberg {
namespace {
std::atomic<CPluginFactory*> gModuleFactory{nullptr};

PClassInfoW WidenClassInfo(const PClassInfo2& info)
{
  // Zeroed first, so no field is left indeterminate; category and subCategories stay 8-bit in the
  // wide form and are copied as bytes.
  PClassInfoW wide{};
  std::memcpy(wide.cid, info.cid, sizeof(TUID));
  wide.cardinality = info.cardinality;
  std::memcpy(wide.category, info.category, sizeof(wide.category));
  UString::Widen(info.name, wide.name, PClassInfo::kNameSize);
  wide.classFlags = info.classFlags;
  std::memcpy(wide.subCategories, info.subCategories, sizeof(wide.subCategories));
  UString::Widen(info.vendor, wide.vendor, PClassInfo2::kVendorSize);
  UString::Widen(info.version, wide.version, PClassInfo2::kVersionSize);
  UString::Widen(info.sdkVersion, wide.sdkVersion, PClassInfo2::kVersionSize);
  return wide;
}
} // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory()
{
  CPluginFactory* self = this;
  // Clears the module pointer only while it still points here, so a factory stored later stays in
  // place. self is a copy because a failed exchange overwrites its first argument.
  gModuleFactory.compare_exchange_strong(self, nullptr);
}

CPluginFactory* CPluginFactory::moduleFactory()
{
  return gModuleFactory.load();
}

void CPluginFactory::setModuleFactory(CPluginFactory* factory)
{
  gModuleFactory.store(factory);
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context)
{
  if (!info || !createFunc) return false;
  try {
    // Makes room in blocks: a full list of 10 entries gets space for 20. If memory runs out here,
    // nothing has been added yet.
    if (classes.size() == classes.capacity()) classes.reserve(classes.size() + kClassListGrowth);
    classes.push_back(ClassEntry{*info, WidenClassInfo(*info), createFunc, context, false});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The pointer leads into the vector, and a later registerClass may move the entries, so use it at
// once and do not keep it.
const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
  if (index < 0 || static_cast<size_t>(index) >= classes.size()) return nullptr;
  return &classes[static_cast<size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
  if (!obj) return kInvalidArgument;
  if (IdEqual(iid, FUnknown::iid) || IdEqual(iid, IPluginFactory::iid) || IdEqual(iid, IPluginFactory2::iid) ||
      IdEqual(iid, IPluginFactory3::iid)) {
    addRef();
    *obj = static_cast<IPluginFactory3*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
  return static_cast<uint32>(refCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32 PLUGIN_API CPluginFactory::release()
{
  // Acquire-release order makes writes by threads that released earlier visible to the thread that
  // deletes.
  const int32 previous = refCount.fetch_sub(1, std::memory_order_acq_rel);
  if (previous == 1) {
    delete this;
    return 0;
  }
  return static_cast<uint32>(previous - 1);
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
  if (info) *info = factoryInfo;
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
  return static_cast<int32>(classes.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
  const ClassEntry* entry = entryAt(index);
  if (!entry || !info) return kInvalidArgument;
  std::memcpy(info->cid, entry->info8.cid, sizeof(TUID));
  info->cardinality = entry->info8.cardinality;
  std::memcpy(info->category, entry->info8.category, sizeof(info->category));
  std::memcpy(info->name, entry->info8.name, sizeof(info->name));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
  const ClassEntry* entry = entryAt(index);
  if (!entry || !info) return kInvalidArgument;
  *info = entry->info8;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
  const ClassEntry* entry = entryAt(index);
  if (!entry || !info) return kInvalidArgument;
  *info = entry->info16;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (!cid || !iid) return kInvalidArgument;
  // The first entry with a matching ID decides the outcome: a later duplicate is never tried, and
  // a null instance ends the search with kNoInterface.
  for (const ClassEntry& entry : classes) {
    if (!IdEqual(entry.info8.cid, cid)) continue;
    FUnknown* instance = entry.createFunc(entry.context);
    if (!instance) break;
    // A successful query adds the caller's reference: creation gives 1, the query makes it 2, and
    // the release below leaves 1.
    const tresult answer = instance->queryInterface(iid, obj);
    // Drops the reference creation gave; when the query failed this destroys the object.
    instance->release();
    if (answer == kResultOk && *obj) return kResultOk;
    *obj = nullptr;
    break;
  }
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown*)
{
  return kNotImplemented;
}

} // namespace Steinberg
