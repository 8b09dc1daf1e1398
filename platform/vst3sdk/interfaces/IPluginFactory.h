/*
 * A host gets an IPluginFactory from the entry point, reads the number of classes, asks for a
 * record by index and passes that record's cid to createInstance. The records are plain fixed-size
 * structs that the caller owns and the factory fills through a pointer. Each later factory
 * interface extends the one before it and adds a richer record form, so a host can query for the
 * newest one and fall back to an older one.
 */
#pragma once
// The module's class factory and the records that describe it and its classes.

#include <cstddef>

#include "platform/vst3sdk/interfaces/FUnknown.h"

namespace Steinberg {

struct PFactoryInfo {
  enum FactoryFlags : int32 {
    kNoFlags = 0,
    kClassesDiscardable = 1 << 0,
    kLicenseCheck = 1 << 1,
    // Bit 2 has no name here, so the values jump from 2 to 8.
    kComponentNonDiscardable = 1 << 3,
    kUnicode = 1 << 4,
  };
  static constexpr int kURLSize = 256;
  static constexpr int kEmailSize = 128;
  static constexpr int kNameSize = 64;

  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  int32 flags;
};

struct PClassInfo {
  static constexpr int32 kManyInstances = 0x7FFFFFFF;
  static constexpr int kCategorySize = 32;
  static constexpr int kNameSize = 64;

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
};

enum ComponentFlags : uint32 {
  kDistributable = 1 << 0,
  kSimpleModeSupported = 1 << 1,
};

struct PClassInfo2 {
  static constexpr int kVendorSize = 64;
  static constexpr int kVersionSize = 64;
  static constexpr int kSubCategoriesSize = 128;

  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  char8 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];
};

// The 16-bit text form: everything but category and subcategories is UTF-16.
struct PClassInfoW {
  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  // Sizes count units, not bytes: 64 units take 128 bytes, which puts classFlags at 52 + 128 =
  // 180.
  char16 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[PClassInfo2::kSubCategoriesSize];
  char16 vendor[PClassInfo2::kVendorSize];
  char16 version[PClassInfo2::kVersionSize];
  char16 sdkVersion[PClassInfo2::kVersionSize];
};

// The records cross the binary boundary, so a resized or reordered field breaks hosts. Here 64 +
// 256 + 128 + 4 = 452, with no padding.
static_assert(sizeof(PFactoryInfo) == 452);
static_assert(sizeof(PClassInfo) == 116);
static_assert(sizeof(PClassInfo2) == 440);
static_assert(sizeof(PClassInfoW) == 696);
static_assert(offsetof(PClassInfoW, classFlags) == 180 && offsetof(PClassInfoW, sdkVersion) == 568);

class IPluginFactory : public FUnknown {
public:
  virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32 PLUGIN_API countClasses() = 0;
  virtual tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) = 0;
  // Both identifiers are 16 raw bytes despite the string type. They may contain zero bytes, as the
  // iid of IPluginFactory2 does at its start, so compare them with IdEqual and not as text.
  virtual tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
};

// New methods follow the inherited ones in the vtable, so the slots of IPluginFactory stay where
// older hosts expect them.
class IPluginFactory2 : public IPluginFactory {
public:
  virtual tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
};

class IPluginFactory3 : public IPluginFactory2 {
public:
  virtual tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
  virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
};

// Category texts hosts match exactly.
inline constexpr const char* kVstAudioEffectClass = "Audio Module Class";
// 26 characters and a terminator fit the 32-byte category field.
inline constexpr const char* kVstComponentControllerClass = "Component Controller Class";

// The module's one factory entry point.
using GetFactoryProc = IPluginFactory* (*)();

} // namespace Steinberg
