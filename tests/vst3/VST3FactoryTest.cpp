/*
 * Checks what a host can learn and create through the module's class factory: its lifetime, its
 * descriptions of itself and its one class, and its answers to bad arguments. The tests start from
 * the fixture's mFactory and reach the newer calls by querying it for the later factory
 * interfaces, which are further references to the same object. Lifetime is read from the counts
 * that addRef() and release() return, so each extra reference has to be given back before the next
 * count is meaningful. Creation is tested through refusals, with the probe fixture counting the
 * objects made and destroyed on the way.
 */
#include <array>
#include <cstring>
#include <string>

#include "platform/vst3sdk/interfaces/IConnectionPoint.h"
#include "tests/vst3/VST3HostTest.h"
#include "tests/vst3/VST3TestText.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostRef;
using vst3host::QueryInterface;

class VST3FactoryTest : public VST3HostTest {};
// Uses the probe fixture for its Counters(), which show objects that the factory makes and
// destroys without ever handing them out.
class VST3FactoryProbeTest : public VST3ProbeTest {};

TEST_F(VST3FactoryTest, SecondCallReturnsTheSameFactoryWithTwoReferences)
{
  HostRef<IPluginFactory> second = mModule->Factory();
  ASSERT_EQ(second.get(), mFactory.get());
  // The count is now 2: one more reference makes 3.
  EXPECT_EQ(second->addRef(), 3u);
  // Gives back the manual reference, leaving the two that mFactory and second release themselves.
  EXPECT_EQ(second->release(), 2u);
}

TEST_F(VST3FactoryTest, FactoryAfterTheLastReleaseIsNewWithEqualClassInformation)
{
  // Both structs start zeroed because the memcmp at the end also covers the bytes behind each
  // text's terminator.
  PClassInfo2 before{};
  auto factory2 = QueryInterface<IPluginFactory2>(mFactory.get());
  ASSERT_TRUE(factory2);
  ASSERT_EQ(factory2->getClassInfo2(0, &before), kResultOk);
  // This is a reference to the same factory, so it has to go as well. If it stayed, Factory()
  // would hand back the old object and the test would prove nothing.
  factory2.Reset();
  mFactory.Reset();

  mFactory = mModule->Factory();
  ASSERT_TRUE(mFactory);
  // A new factory holds only the caller's reference.
  EXPECT_EQ(mFactory->addRef(), 2u);
  mFactory->release();
  EXPECT_EQ(mFactory->countClasses(), 1);
  factory2 = QueryInterface<IPluginFactory2>(mFactory.get());
  PClassInfo2 after{};
  ASSERT_EQ(factory2->getClassInfo2(0, &after), kResultOk);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(PClassInfo2)), 0);
}

TEST_F(VST3FactoryTest, AnswersItsFourInterfacesAndNothingElse)
{
  for (const InterfaceID& iid : {FUnknown::iid, IPluginFactory::iid, IPluginFactory2::iid, IPluginFactory3::iid}) {
    void* obj = nullptr;
    EXPECT_EQ(mFactory->queryInterface(iid, &obj), kResultOk);
    ASSERT_NE(obj, nullptr);
    // Each successful query adds a reference. The cast from void is possible because each of these
    // interfaces derives from FUnknown.
    static_cast<FUnknown*>(obj)->release();
  }
  // Any non-null value would do: the refused query has to overwrite it with null, or a caller
  // could use a stale pointer.
  void* obj = &obj;
  EXPECT_EQ(mFactory->queryInterface(IComponent::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

TEST_F(VST3FactoryTest, FactoryInformation)
{
  PFactoryInfo info{};
  ASSERT_EQ(mFactory->getFactoryInfo(&info), kResultOk);
  EXPECT_STREQ(info.vendor, "Halvardsonic");
  EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
  EXPECT_NE(info.url[0], 0);
  EXPECT_NE(info.email[0], 0);
  // A null struct is accepted here, unlike in the class information calls, which return
  // kInvalidArgument.
  EXPECT_EQ(mFactory->getFactoryInfo(nullptr), kResultOk);
}

TEST_F(VST3FactoryTest, ClassCountAndIndexChecks)
{
  auto factory3 = QueryInterface<IPluginFactory3>(mFactory.get());
  ASSERT_TRUE(factory3);
  EXPECT_EQ(factory3->countClasses(), 1);
  PClassInfo info{};
  PClassInfo2 info2{};
  PClassInfoW infoW{};
  // With one class only index 0 is valid, so these are one below, one past the end and one
  // further.
  for (int32 index : {-1, 1, 2}) {
    EXPECT_EQ(factory3->getClassInfo(index, &info), kInvalidArgument) << index;
    EXPECT_EQ(factory3->getClassInfo2(index, &info2), kInvalidArgument) << index;
    EXPECT_EQ(factory3->getClassInfoUnicode(index, &infoW), kInvalidArgument) << index;
  }
  // The index is valid in these calls, so the null pointer is the sole reason to refuse.
  EXPECT_EQ(factory3->getClassInfo(0, nullptr), kInvalidArgument);
  EXPECT_EQ(factory3->getClassInfo2(0, nullptr), kInvalidArgument);
  EXPECT_EQ(factory3->getClassInfoUnicode(0, nullptr), kInvalidArgument);
}

TEST_F(VST3FactoryTest, ClassInformationInBothTextForms)
{
  auto factory3 = QueryInterface<IPluginFactory3>(mFactory.get());
  ASSERT_TRUE(factory3);
  PClassInfo info{};
  PClassInfo2 info2{};
  PClassInfoW infoW{};
  ASSERT_EQ(factory3->getClassInfo(0, &info), kResultOk);
  ASSERT_EQ(factory3->getClassInfo2(0, &info2), kResultOk);
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);

  EXPECT_STREQ(info.name, "Orvek");
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_EQ(info.cardinality, 0x7FFFFFFF);

  EXPECT_STREQ(info2.name, "Orvek");
  EXPECT_STREQ(info2.category, "Audio Module Class");
  EXPECT_STREQ(info2.subCategories, "Fx|EQ");
  // The class entry leaves its vendor empty although the factory information names one.
  EXPECT_STREQ(info2.vendor, "");
  EXPECT_STREQ(info2.version, "1.0.0");
  EXPECT_STREQ(info2.sdkVersion, "VST 3.6.0");
  EXPECT_EQ(info2.classFlags, 2u);
  EXPECT_EQ(info2.cardinality, 0x7FFFFFFF);

  EXPECT_EQ(Text16(infoW.name), u"Orvek");
  EXPECT_EQ(Text16(infoW.vendor), u"");
  EXPECT_EQ(Text16(infoW.version), u"1.0.0");
  EXPECT_EQ(Text16(infoW.sdkVersion), u"VST 3.6.0");
  EXPECT_STREQ(infoW.category, "Audio Module Class");
  EXPECT_STREQ(infoW.subCategories, "Fx|EQ");
  EXPECT_EQ(infoW.classFlags, 2u);
  EXPECT_EQ(infoW.cardinality, 0x7FFFFFFF);

  // The class ID is 16 raw bytes, not text. It contains a zero at index 5, where a string
  // comparison would stop.
  for (const char* cid : {info.cid, info2.cid, infoW.cid}) EXPECT_EQ(std::memcmp(cid, mCid, 16), 0);
  // The unused ends of the fields stay zero.
  EXPECT_EQ(info2.name[sizeof(info2.name) - 1], 0);
  EXPECT_EQ(infoW.sdkVersion[63], 0);
}

TEST_F(VST3FactoryTest, ClassIDBytes)
{
  // The bytes are pinned in memory order. Hosts find a plug-in in saved projects by its class ID,
  // so changing one byte would make those projects lose it.
  const std::array<unsigned char, 16> expected = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                                  'H',  'L',  'V',  'S',  'H',  'V',  'E',  'Q'};
  EXPECT_EQ(std::memcmp(mCid, expected.data(), 16), 0);
}

TEST_F(VST3FactoryTest, ClassIDWrongInAnyOneByteMakesNothing)
{
  for (int byte = 0; byte < 16; ++byte) {
    char cid[16];
    std::memcpy(cid, mCid, 16);
    // Flips the lowest bit of one byte per round, so the first ID starts with 0x0C instead of
    // 0x0D. A comparison that skipped a byte would create an instance in that byte's round.
    cid[byte] = static_cast<char>(cid[byte] ^ 0x01);
    void* obj = &obj;
    EXPECT_EQ(mFactory->createInstance(cid, IComponent::iid, &obj), kNoInterface) << byte;
    EXPECT_EQ(obj, nullptr) << byte;
  }
}

TEST_F(VST3FactoryTest, NullArgumentsOfCreateInstance)
{
  void* obj = &obj;
  EXPECT_EQ(mFactory->createInstance(nullptr, IComponent::iid, &obj), kInvalidArgument);
  EXPECT_EQ(obj, nullptr);
  // obj is already null from the call before, so only the return code says anything here.
  EXPECT_EQ(mFactory->createInstance(mCid, nullptr, &obj), kInvalidArgument);
  EXPECT_EQ(mFactory->createInstance(mCid, IComponent::iid, nullptr), kInvalidArgument);
}

TEST_F(VST3FactoryTest, SetHostContextIsNotImplemented)
{
  auto factory3 = QueryInterface<IPluginFactory3>(mFactory.get());
  ASSERT_TRUE(factory3);
  EXPECT_EQ(factory3->setHostContext(nullptr), kNotImplemented);
  EXPECT_EQ(factory3->setHostContext(&mHost), kNotImplemented);
  // A refused context must not be kept: the count shows that no reference was taken.
  EXPECT_EQ(mHost.RefCount(), 1);
}

TEST_F(VST3FactoryProbeTest, InstanceAskedForARefusedInterfaceIsDestroyed)
{
  // The class ID is right and only the interface is refused, so the object is built before the
  // refusal and then has to be destroyed again.
  for (const InterfaceID& iid : {IConnectionPoint::iid, IPluginFactory::iid}) {
    void* obj = &obj;
    EXPECT_EQ(mFactory->createInstance(mCid, iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
  // Two rounds make two objects. Checking the constructions too keeps the test from passing with
  // nothing built and nothing destroyed.
  EXPECT_EQ(Counters().constructed, 2);
  EXPECT_EQ(Counters().destroyed, 2);
}

} // namespace
} // namespace vst3test
