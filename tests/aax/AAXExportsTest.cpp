// The ACF entry points of the deliverable other than registration.

#include <gtest/gtest.h>

#include "platform/aaxsdk/AAX_Version.h"
#include "tests/aax/AAXTestSupport.h"

namespace {
// A host-services object that counts the references the module holds on it.
class CountedServices final : public IACFUnknown {
public:
  // Offers no interface, so the module can do nothing with this object but hold it. The out
  // pointer is cleared when there is one, leaving the caller no stale address.
  AAX_Result QueryInterface(AAX_CInterfaceID, void** out) override
  {
    if (out) *out = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
  }
  // Starts from zero, so the count is purely what the module holds. Reaching zero deletes nothing,
  // because the tests keep these objects on the stack.
  uint32_t AddRef() override { return static_cast<uint32_t>(++held); }
  uint32_t Release() override { return static_cast<uint32_t>(--held); }
  // Signed, so that one release too many shows up as -1.
  int held = 0;
};

// Returns the one shared module, so what a test leaves behind in it is met by the next. A check
// that ends the test cannot be used in a function returning a value, hence EXPECT.
aaxhost::AAXPluginModule& Module()
{
  aaxhost::AAXPluginModule& module = aaxtest::Deliverable();
  EXPECT_TRUE(module.Loaded()) << module.Error();
  return module;
}
} // namespace

TEST(AAXExports, RegisterComponentGivesNothingAndSucceeds)
{
  CountedServices host;
  // Preset to a real address to prove that the call clears it. The second call shows that the out
  // pointer may also be null.
  IACFUnknown* component = &host;
  EXPECT_EQ(Module().RegisterComponent(&host, 0, &component), AAX_SUCCESS);
  EXPECT_EQ(component, nullptr);
  EXPECT_EQ(Module().RegisterComponent(&host, 3, nullptr), AAX_SUCCESS);
}

TEST(AAXExports, GetClassFactoryIsUnimplemented)
{
  CountedServices host;
  void* factory = &host;
  EXPECT_EQ(Module().GetClassFactory(&host, 1, 2, &factory), -20009);
  EXPECT_EQ(factory, nullptr);
}

TEST(AAXExports, SdkVersion)
{
  uint64_t version = 0;
  EXPECT_EQ(Module().GetSDKVersion(&version), AAX_SUCCESS);
  EXPECT_EQ(version, AAX_SDK_VERSION);
  EXPECT_EQ(Module().GetSDKVersion(nullptr), AAX_ERROR_NULL_OBJECT);
}

// The services are locals, so the module must have let go of both before the test returns, or it
// would keep pointers to dead objects.
TEST(AAXExports, StartupKeepsTheFirstServicesUntilCalledWithoutOrShutDown)
{
  CountedServices first;
  CountedServices second;
  EXPECT_EQ(Module().Startup(&first), AAX_SUCCESS);
  EXPECT_EQ(first.held, 1);
  // Already holding one: a second object is not taken.
  EXPECT_EQ(Module().Startup(&second), AAX_SUCCESS);
  EXPECT_EQ(second.held, 0);
  EXPECT_EQ(first.held, 1);
  EXPECT_EQ(Module().Startup(nullptr), AAX_SUCCESS);
  EXPECT_EQ(first.held, 0);
  // Called without while holding none: nothing happens.
  EXPECT_EQ(Module().Startup(nullptr), AAX_SUCCESS);

  // Once the first has been dropped, a new one is taken again.
  EXPECT_EQ(Module().Startup(&second), AAX_SUCCESS);
  EXPECT_EQ(second.held, 1);
  EXPECT_EQ(Module().Shutdown(nullptr), AAX_SUCCESS);
  EXPECT_EQ(second.held, 0);
  EXPECT_EQ(Module().Shutdown(nullptr), AAX_SUCCESS);
}

TEST(AAXExports, CanUnloadNowCountsLiveObjects)
{
  const aaxtest::Registration r = aaxtest::Register();
  ASSERT_NE(r.Effect(), nullptr);
  // Any object left over from an earlier test in the same process would make this first check
  // fail.
  EXPECT_EQ(Module().CanUnloadNow(nullptr), 0);
  {
    // The inner scope ends the instance and its GUI before the last check. Each is counted: 1 for
    // the instance, 2 once the GUI exists, 0 after both are gone.
    aaxhost::AAXHostInstance instance(*r.Effect(), r.Stereo());
    ASSERT_TRUE(instance.Valid());
    EXPECT_EQ(Module().CanUnloadNow(nullptr), 1);
    ASSERT_NE(instance.MakeGUI(), nullptr);
    EXPECT_EQ(Module().CanUnloadNow(nullptr), 2);
  }
  EXPECT_EQ(Module().CanUnloadNow(nullptr), 0);
}
