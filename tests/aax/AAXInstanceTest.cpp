// Instance creation through the registered routines, the reference count that ends an
// instance, and the GUI object.

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>

#include "platform/aaxsdk/AAX_IAutomationDelegate.h"
#include "tests/aax/AAXTestSupport.h"

using aaxhost::AAXHostInstance;

namespace {
// A controller of no instance at all.
class BareController final : public AAX_IController {
public:
  AAX_Result GetSampleRate(double* rate) const override
  {
    *rate = 44100.0;
    return AAX_SUCCESS;
  }
  AAX_Result GetInputStemFormat(uint32_t* format) const override
  {
    *format = 0;
    return AAX_SUCCESS;
  }
  AAX_Result GetOutputStemFormat(uint32_t* format) const override
  {
    *format = 0;
    return AAX_SUCCESS;
  }
  AAX_IAutomationDelegate* GetAutomationDelegate() const override { return nullptr; }
  // A GUI gets nothing but the controller at Initialize, so a null here leaves it without an
  // instance, which is the case GuiOfNoInstanceShowsNothing needs.
  AAX_IEffectParameters* GetEffectParameters() const override { return nullptr; }
};

// Takes the two creation routines from a fresh registration, as a host would. A failed assertion
// in SetUp keeps the test body from running, so the tests may call both without checking them.
class AAXInstances : public ::testing::Test {
protected:
  void SetUp() override
  {
    registration = aaxtest::Register();
    ASSERT_NE(registration.Effect(), nullptr);
    create = registration.Effect()->CreateEffectParameters();
    createGUI = registration.Effect()->CreateEffectGUI();
    ASSERT_NE(create, nullptr);
    ASSERT_NE(createGUI, nullptr);
  }
  aaxtest::Registration registration;
  AAX_CreateEffectParametersProc create = nullptr;
  AAX_CreateEffectGUIProc createGUI = nullptr;
};
} // namespace

TEST_F(AAXInstances, FirstCreationsFromManyThreadsAtOnceAllSucceed)
{
  constexpr int kThreads = 8;
  std::vector<AAX_IEffectParameters*> made(kThreads, nullptr);
  // Each thread waits here until the eighth has arrived, so the creations overlap as closely as
  // possible and any setup done on first use is entered by several threads at once.
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      // The vector has its full size before the threads start and each writes only its own
      // element, so no lock is needed. The joins make the results visible to the checks.
      made[static_cast<size_t>(t)] = create();
    });
  for (auto& thread : threads) thread.join();

  // A set drops duplicates: eight entries, none of them null, means eight separate instances.
  const std::set<AAX_IEffectParameters*> distinct(made.begin(), made.end());
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads));
  EXPECT_EQ(distinct.count(nullptr), 0u);
  EXPECT_EQ(aaxtest::Deliverable().CanUnloadNow(nullptr), kThreads);
  // Created by hand, so they must be released by hand; otherwise later tests would find live
  // objects in the module.
  for (AAX_IEffectParameters* effect : made)
    if (effect) effect->Release();
  EXPECT_EQ(aaxtest::Deliverable().CanUnloadNow(nullptr), 0);
}

// A new instance comes with one reference, owned by the caller. The module still counts it after
// the first Release and drops it at the second, after which the pointer must not be used.
TEST_F(AAXInstances, TheLastReleaseEndsTheInstance)
{
  AAX_IEffectParameters* effect = create();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->AddRef(), 2u);
  EXPECT_EQ(effect->Release(), 1u);
  EXPECT_EQ(aaxtest::Deliverable().CanUnloadNow(nullptr), 1);
  EXPECT_EQ(effect->Release(), 0u);
  EXPECT_EQ(aaxtest::Deliverable().CanUnloadNow(nullptr), 0);
}

TEST_F(AAXInstances, InitializeWithoutControllerIsRefused)
{
  AAX_IEffectParameters* effect = create();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Initialize(nullptr), AAX_ERROR_NULL_OBJECT);
  // Starts at -1 so that the 0 below is known to have been written. A refused Initialize adds no
  // parameters, yet the instance still answers and still has to be released.
  int32_t count = -1;
  EXPECT_EQ(effect->GetNumberOfParameters(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 0);
  effect->Release();
}

TEST_F(AAXInstances, GuiShowsTheInstancesEditorAndHoldsTheInstance)
{
  AAXHostInstance instance(*registration.Effect(), registration.Stereo());
  ASSERT_TRUE(instance.Valid());
  AAX_IEffectGUI* gui = instance.MakeGUI();
  ASSERT_NE(gui, nullptr);

  AAX_Point size;
  ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 805.f);
  EXPECT_EQ(size.vert, 198.f);

  // The host's reference, the GUI's and this one.
  EXPECT_EQ(instance.Effect()->AddRef(), 3u);
  instance.Effect()->Release();

  // No native parent: whatever window system the module uses must cope without one.
  instance.ViewContainer().platformView = nullptr;
  EXPECT_EQ(gui->SetViewContainer(&instance.ViewContainer()), AAX_SUCCESS);
  // A null container takes the view away. Setting one again afterwards checks that the editor can
  // be opened a second time.
  EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
  EXPECT_EQ(gui->SetViewContainer(&instance.ViewContainer()), AAX_SUCCESS);
  // The instance's destruction releases the GUI with its view still set.
}

TEST_F(AAXInstances, GuiOfNoInstanceShowsNothing)
{
  BareController controller;
  AAX_IEffectGUI* gui = createGUI();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->Initialize(&controller), AAX_SUCCESS);
  AAX_Point size;
  // Set to something other than zero, so the zeros below prove that the GUI wrote them.
  size.horz = size.vert = 5.f;
  EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 0.f);
  EXPECT_EQ(size.vert, 0.f);
  aaxhost::HostViewContainer container;
  EXPECT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
  // A GUI can be initialised once only, even when the first time gave it no instance.
  EXPECT_EQ(gui->Initialize(&controller), AAX_ERROR_INVALID_ARGUMENT);
  // This GUI was created directly and belongs to the test. The result 0 shows that nothing else
  // was holding it, not even after a container was set.
  EXPECT_EQ(gui->Release(), 0u);
  EXPECT_EQ(aaxtest::Deliverable().CanUnloadNow(nullptr), 0);
}
