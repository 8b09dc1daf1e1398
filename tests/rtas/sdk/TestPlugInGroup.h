#pragma once
// The plug-in group the library's module code makes in these tests (NewPlugInGroup), with
// the failures a test asks for.

#include "platform/rtassdk/CEffectGroup.h"

namespace TestPlugInGroup {
enum class Behaviour { kMake, kAllocationYieldsNone, kDAEErrorInConstructor, kDAEErrorInInit, kZeroCodeDAEErrorInInit, kBadAllocInInit };
void Set(Behaviour behaviour);
int LiveGroups();
int Registrations();
constexpr ComponentResult kConstructorError = -7777;
constexpr ComponentResult kInitError = -7123;
} // namespace TestPlugInGroup
