/*
 * Keeps the factory and class records in process-wide globals. A caller builds the ID with
 * MakeClassID, passes it to InitClassInfo and then reads the records through references to the
 * globals. Nothing here locks, so callers must serialise the filling, and must check the filled
 * flags before relying on a record.
 */
#include "bindings/vst3/OrvekVST3ClassInfo.h"

#include <cstdio>
#include <cstring>

#include "core/Orvek.h"
#include "platform/vst3sdk/framework/UString.h"

using namespace Steinberg;

namespace OrvekVST3 {
namespace {
// Orvek's identity as the factory presents it, before any instance exists.
constexpr const char* kEffectName = "Orvek";
constexpr const char* kMfrName = "Halvardsonic";
constexpr const char* kMfrURL = "https://www.halvardsonic.com";
constexpr const char* kMfrEmail = "support@halvardsonic.com";
constexpr int kUniqueID = MakeFourCC("HVEQ");
constexpr int kMfrID = MakeFourCC("HLVS");
constexpr const char* kSubCategories = "Fx|EQ";
constexpr const char* kSdkVersion = "VST 3.6.0";
constexpr unsigned char kClassIDPrefix[8] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F};

PFactoryInfo gFactoryInfo;
PClassInfo2 gClassInfo;
bool gFactoryInfoFilled = false;
bool gClassInfoFilled = false;

void StoreFourCC(char* dst, int code)
{
  const auto value = static_cast<uint32_t>(code);
  // Writes the highest byte first, whatever the machine's byte order: 0x41424344 is stored as 'A',
  // 'B', 'C', 'D'.
  for (int i = 0; i < 4; ++i) dst[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}
} // namespace

void InitFactoryInfo()
{
  std::memset(&gFactoryInfo, 0, sizeof(gFactoryInfo));
  UString::Copy(kMfrName, gFactoryInfo.vendor, sizeof(gFactoryInfo.vendor));
  UString::Copy(kMfrURL, gFactoryInfo.url, sizeof(gFactoryInfo.url));
  UString::Copy(kMfrEmail, gFactoryInfo.email, sizeof(gFactoryInfo.email));
  gFactoryInfo.flags = PFactoryInfo::kUnicode;
  gFactoryInfoFilled = true;
}

void InitClassInfo(const TUID cid)
{
  std::memset(&gClassInfo, 0, sizeof(gClassInfo));
  // sizeof must name the type: cid is an array parameter, so sizeof(cid) would be the size of a
  // pointer.
  std::memcpy(gClassInfo.cid, cid, sizeof(TUID));
  gClassInfo.cardinality = PClassInfo::kManyInstances;
  UString::Copy(kVstAudioEffectClass, gClassInfo.category, sizeof(gClassInfo.category));
  UString::Copy(kEffectName, gClassInfo.name, sizeof(gClassInfo.name));
  gClassInfo.classFlags = kSimpleModeSupported;
  UString::Copy(kSubCategories, gClassInfo.subCategories, sizeof(gClassInfo.subCategories));
  // The vendor stays empty: hosts show the factory's.
  char version[PClassInfo2::kVersionSize];
  // Major sits above bit 16, minor and patch in the two bytes below: 0x00010203 gives "1.2.3".
  std::snprintf(version, sizeof(version), "%d.%d.%d", (Orvek::kVersion >> 16) & 0xFFFF, (Orvek::kVersion >> 8) & 0xFF,
                Orvek::kVersion & 0xFF);
  UString::Copy(version, gClassInfo.version, sizeof(gClassInfo.version));
  UString::Copy(kSdkVersion, gClassInfo.sdkVersion, sizeof(gClassInfo.sdkVersion));
  gClassInfoFilled = true;
}

bool FactoryInfoFilled()
{
  return gFactoryInfoFilled;
}

bool ClassInfoFilled()
{
  return gClassInfoFilled;
}

const PFactoryInfo& FactoryInfo()
{
  return gFactoryInfo;
}

const PClassInfo2& ClassInfo()
{
  return gClassInfo;
}

void MakeClassID(TUID cid)
{
  // Bytes 0-7 are the prefix, 8-11 the maker's code and 12-15 the plug-in's. Hosts identify the
  // class by this ID, so changing any part makes saved projects lose the plug-in.
  std::memcpy(cid, kClassIDPrefix, sizeof(kClassIDPrefix));
  StoreFourCC(cid + 8, kMfrID);
  StoreFourCC(cid + 12, kUniqueID);
}

} // namespace OrvekVST3
