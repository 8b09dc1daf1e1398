/*
 * Supplies the group that the module code asks for and fails where gBehaviour says: no object, a
 * throw from the constructor, or a throw while effect types are registered. The two counters let
 * tests notice leaked groups and repeated registration.
 */
#include "tests/rtas/sdk/TestPlugInGroup.h"

#include <memory>
#include <new>

#include "platform/rtassdk/CDAEError.h"
#include "platform/rtassdk/CEffectTypeRTAS.h"

namespace {
TestPlugInGroup::Behaviour gBehaviour = TestPlugInGroup::Behaviour::kMake;
int gLive = 0;
int gRegistrations = 0;

class Group : public CEffectGroup {
public:
  Group()
  {
    if (gBehaviour == TestPlugInGroup::Behaviour::kDAEErrorInConstructor)
      throw CDAEError(TestPlugInGroup::kConstructorError);
    // Counted after the possible throw, because no destructor runs for an object whose constructor
    // threw, and gLive would stay one too high.
    ++gLive;
  }
  ~Group() override { --gLive; }
  void RegisterEffectTypes() override
  {
    ++gRegistrations;
    AddEffectType(std::make_unique<CEffectTypeRTAS>(RtasFourCC("TST1"), RtasFourCC("TEST"), 1));
    switch (gBehaviour) {
      case TestPlugInGroup::Behaviour::kDAEErrorInInit: throw CDAEError(TestPlugInGroup::kInitError);
      // The code is 65536, not zero itself, but its low 16 bits are, so it narrows to 0.
      case TestPlugInGroup::Behaviour::kZeroCodeDAEErrorInInit: throw CDAEError(0x10000);
      case TestPlugInGroup::Behaviour::kBadAllocInInit: throw std::bad_alloc();
      default: break;
    }
  }
};
} // namespace

namespace TestPlugInGroup {
void Set(Behaviour behaviour) { gBehaviour = behaviour; }
int LiveGroups() { return gLive; }
int Registrations() { return gRegistrations; }
} // namespace TestPlugInGroup

CProcessGroup* NewPlugInGroup()
{
  if (gBehaviour == TestPlugInGroup::Behaviour::kAllocationYieldsNone) return nullptr;
  return new Group;
}
