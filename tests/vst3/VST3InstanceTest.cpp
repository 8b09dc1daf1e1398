/*
 * Checks the lifetime of a plug-in instance through raw interface references instead of the
 * PluginInstance wrapper, so that the exact reference count can be seen. Each test makes its
 * component straight from the factory, takes further interfaces from it and compares the count,
 * the probe's construction and destruction counters, and the counts on the host's own objects. The
 * counters belong to the loaded module and are cleared in SetUp, so totals cover the instances one
 * test makes. References live in the test body and are gone before TearDown drops the factory and
 * the module.
 */
#include <initializer_list>

#include "platform/vst3sdk/interfaces/IConnectionPoint.h"
#include "tests/vst3/VST3HostTest.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostRef;
using vst3host::QueryInterface;

class VST3InstanceTest : public VST3ProbeTest {
protected:
  // The factory hands over one reference and HostRef adopts it without adding another, which is
  // why a fresh component counts 1.
  HostRef<IComponent> NewComponent()
  {
    void* obj = nullptr;
    EXPECT_EQ(mFactory->createInstance(mCid, IComponent::iid, &obj), kResultOk);
    return HostRef<IComponent>(static_cast<IComponent*>(obj));
  }
  // The count as addRef sees it, without changing it.
  static uint32 Count(FUnknown* obj)
  {
    // addRef answers the count after its own increment, so one less is the count before the call.
    // The release that follows puts it back.
    const uint32 count = obj->addRef() - 1;
    obj->release();
    return count;
  }
};

TEST_F(VST3InstanceTest, TwoInstancesAreSeparateObjectsWithOneReferenceEach)
{
  HostRef<IComponent> first = NewComponent();
  HostRef<IComponent> second = NewComponent();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(Count(first.get()), 1u);
  EXPECT_EQ(Count(second.get()), 1u);
  EXPECT_EQ(Counters().constructed, 2);
}

TEST_F(VST3InstanceTest, EveryInterfaceIsOnTheOneObjectAndAddsOneReference)
{
  HostRef<IComponent> component = NewComponent();
  ASSERT_TRUE(component);
  auto identity = QueryInterface<FUnknown>(component.get());
  ASSERT_TRUE(identity);
  // Two references so far: component and identity.
  uint32 expected = 2;
  EXPECT_EQ(Count(component.get()), expected);

  auto processor = QueryInterface<IAudioProcessor>(component.get());
  auto controller = QueryInterface<IEditController>(processor.get());
  auto controller2 = QueryInterface<IEditController2>(controller.get());
  auto units = QueryInterface<IUnitInfo>(controller2.get());
  auto pluginBase = QueryInterface<IPluginBase>(units.get());
  // Each interface was asked from the one before it, so the chain also shows that any of them can
  // lead to the next. The five held references take the expected count from 2 to 7.
  for (FUnknown* obj : std::initializer_list<FUnknown*>{processor.get(), controller.get(), controller2.get(),
                                                        units.get(), pluginBase.get()}) {
    ASSERT_NE(obj, nullptr);
    ++expected;
    // Every interface leads back to the same identity.
    auto same = QueryInterface<FUnknown>(obj);
    EXPECT_EQ(same.get(), identity.get());
  }
  // Asking through two different interfaces must give the same 7, since the count belongs to the
  // object and not to the interface.
  EXPECT_EQ(Count(component.get()), expected);
  EXPECT_EQ(Count(units.get()), expected);
}

TEST_F(VST3InstanceTest, RefusedInterfacesLeaveTheCountAlone)
{
  HostRef<IComponent> component = NewComponent();
  ASSERT_TRUE(component);
  for (const InterfaceID& iid : {IConnectionPoint::iid, IPluginFactory::iid, IBStream::iid}) {
    // Starts out non-null so that the null check below proves the refusal itself cleared the
    // pointer.
    void* obj = &obj;
    EXPECT_EQ(component->queryInterface(iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
  EXPECT_EQ(Count(component.get()), 1u);
}

TEST_F(VST3InstanceTest, LastReleaseDestroysExactlyOnceAndGivesBackHostObjects)
{
  HostRef<IComponent> component = NewComponent();
  ASSERT_TRUE(component);
  ASSERT_EQ(component->initialize(&mHost), kResultOk);
  auto controller = QueryInterface<IEditController>(component.get());
  ASSERT_EQ(controller->setComponentHandler(&mHandler), kResultOk);
  EXPECT_EQ(mHost.RefCount(), 2);
  EXPECT_EQ(mHandler.RefCount(), 2);
  HostRef<IPlugView> view(controller->createView("editor"));
  ASSERT_TRUE(view);

  // Both references are to the same object, so dropping them leaves the view's hold as the last
  // one.
  component.Reset();
  controller.Reset();
  // The view still holds the object.
  EXPECT_EQ(Counters().destroyed, 0);
  // Released by hand to see the final count of 0. Detach must follow, or the HostRef would release
  // the destroyed object a second time.
  EXPECT_EQ(view->release(), 0u);
  view.Detach();
  EXPECT_EQ(Counters().destroyed, 1);
  // Destroyed without terminate: it still gave back what it held.
  EXPECT_EQ(mHost.RefCount(), 1);
  EXPECT_EQ(mHandler.RefCount(), 1);
}

TEST_F(VST3InstanceTest, TerminateGivesBackHostObjectsAndInitializeWorksAgain)
{
  HostRef<IComponent> component = NewComponent();
  ASSERT_EQ(component->initialize(&mHost), kResultOk);
  auto controller = QueryInterface<IEditController>(component.get());
  controller->setComponentHandler(&mHandler);
  ASSERT_EQ(component->terminate(), kResultOk);
  EXPECT_EQ(mHost.RefCount(), 1);
  EXPECT_EQ(mHandler.RefCount(), 1);
  // The object is still alive through the two references; only its parameters and buses are gone
  // until the next initialize.
  EXPECT_EQ(controller->getParameterCount(), 0);
  EXPECT_EQ(component->getBusCount(kAudio, kInput), 0);
  ASSERT_EQ(component->initialize(&mHost), kResultOk);
  // The 16 core parameters plus the preset and bypass parameters.
  EXPECT_EQ(controller->getParameterCount(), 18);
  EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
  component->terminate();
}

} // namespace
} // namespace vst3test
