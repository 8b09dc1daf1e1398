/*
 * Asks the opened module to describe itself and compares the answers field by field: first the
 * group record, then one record per effect type index. Capability lists are compared whole, then
 * sampled through the query routines the host fetches by selector, so list and query have to agree
 * on the values tried.
 */
#include <vector>

#include "tests/rtas/host/OpenModuleFixture.h"

namespace {
using HostGroupTest = OpenModuleTest;

// Copying pointer and count into a vector lets one EXPECT_EQ check length, order and values
// together.
std::vector<int32_t> Capabilities(const int32_t* caps, int32_t n) { return std::vector<int32_t>(caps, caps + n); }

TEST_F(HostGroupTest, GroupCarriesTheMakerNameAndVersion)
{
  const RtasGroupInfo info = host.GroupInfo();
  EXPECT_STREQ(info.makerName, "Halvardsonic");
  EXPECT_EQ(info.makerID, 0x484C5653u);
  EXPECT_STREQ(info.plugInName, "OrveK");
  EXPECT_EQ(info.version, 1);
  EXPECT_EQ(Capabilities(info.capabilities, info.numCapabilities), std::vector<int32_t>{14});
  EXPECT_EQ(info.numEffectTypes, 2);
  const auto hasCapability = host.Routine<RtasGroupHasCapabilityProc>(kRtasGroupHasCapability);
  EXPECT_EQ(hasCapability(14), 1);
  // 7 belongs to the effect types and 14 to the group; asking each side for the other's number
  // shows the two lists stay apart.
  EXPECT_EQ(hasCapability(7), 0);
}

TEST_F(HostGroupTest, OneEffectTypePerChannelConfiguration)
{
  struct Expected {
    uint32_t typeID;
    int32_t stem;
    int32_t channels;
  };
  const Expected expected[] = {{0x45464E31u /* EFN1 */, 0, 1}, {0x45464E32u /* EFN2 */, 1, 2}};
  const auto typeHas = host.Routine<RtasTypeHasCapabilityProc>(kRtasTypeHasCapability);
  for (int32_t i = 0; i < 2; ++i) {
    RtasEffectTypeInfo info{};
    ASSERT_EQ(host.EffectTypeInfo(i, &info), 0);
    EXPECT_EQ(info.typeID, expected[i].typeID);
    EXPECT_EQ(info.uniqueID, 0x48564551u /* HVEQ */);
    EXPECT_EQ(info.category, 1);
    EXPECT_STREQ(info.name, "OrveK");
    EXPECT_EQ(info.generalSetting, 6);
    EXPECT_EQ(info.inputStemFormat, expected[i].stem);
    EXPECT_EQ(info.outputStemFormat, expected[i].stem);
    EXPECT_EQ(info.thirdStemValue, 0);
    EXPECT_EQ(info.inputChannels, expected[i].channels);
    EXPECT_EQ(info.outputChannels, expected[i].channels);
    EXPECT_EQ(Capabilities(info.capabilities, info.numCapabilities), (std::vector<int32_t>{7, 29, 8, 48, 55}));
    EXPECT_EQ(typeHas(i, 55), 1);
    EXPECT_EQ(typeHas(i, 14), 0);
  }
  // Indices 0 and 1 exist, so 2 is the first past the end, and -1 catches a test of the upper
  // bound alone.
  RtasEffectTypeInfo none{};
  EXPECT_NE(host.EffectTypeInfo(2, &none), 0);
  EXPECT_NE(host.EffectTypeInfo(-1, &none), 0);
}
} // namespace
