/*
 * Covers the steps that turn a textual channel configuration into registered effect types. Two
 * lookups are tested alone: category by name and stem format by channel count. The parameterised
 * test then registers types into an empty group and compares each one with the expected ID, stem
 * format and channel count, plus the properties that are the same for every type.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bindings/rtas/RtasEffectTypes.h"
#include "bindings/rtas/RtasInstances.h"
#include "platform/rtassdk/CEffectType.h"
#include "platform/rtassdk/CProcessGroup.h"

namespace {
TEST(RtasEffectTypesTest, CategoryTableIsSearchedByExactName)
{
  struct Case {
    const char* name;
    int32_t category;
  };
  // Names that do not match exactly, including other case, a trailing space or an empty string,
  // get 0x2000, the same value as "Effect".
  for (const Case& c : {Case{"None", 0}, Case{"EQ", 1}, Case{"Dynamics", 2}, Case{"PitchShift", 4}, Case{"Reverb", 8},
                        Case{"Delay", 0x10}, Case{"Modulation", 0x20}, Case{"Harmonic", 0x40},
                        Case{"NoiseReduction", 0x80}, Case{"Dither", 0x100}, Case{"SoundField", 0x200},
                        Case{"Effect", 0x2000}, Case{"", 0x2000}, Case{"eq", 0x2000}, Case{"EQ ", 0x2000},
                        Case{"EQs", 0x2000}, Case{"Unknown", 0x2000}})
    EXPECT_EQ(CategoryForName(c.name), c.category) << '"' << c.name << '"';
  EXPECT_EQ(CategoryForName(nullptr), 0x2000);
}

TEST(RtasEffectTypesTest, StemFormatHasExactlyTheChannelCount)
{
  struct Case {
    int32_t channels;
    int32_t stem;
  };
  // Only counts from 1 to 8 have a format, and the values skip numbers: 4 channels give 3 but 5
  // give 5. The smallest int is written as a subtraction because its positive counterpart does not
  // fit in an int.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 5}, Case{6, 6}, Case{7, 8}, Case{8, 12},
                        Case{0, -1}, Case{9, -1}, Case{-1, -1}, Case{-2147483647 - 1, -1}, Case{2147483647, -1}})
    EXPECT_EQ(StemFormatForChannelCount(c.channels), c.stem) << c.channels;
}

struct TypeExpectation {
  OSType typeID;
  int32_t stem;
  int32_t channels;
};

// A space-separated list of input-output pairs and the types it must produce, in order.
struct ConfigCase {
  const char* channelIO;
  std::vector<TypeExpectation> types;
};

class RegisterEffectTypesTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(RegisterEffectTypesTest, OneTypePerReadableConfiguration)
{
  // Two IDs are available, handed out in order to the configurations that can be read.
  constexpr OSType kIDs[] = {RtasFourCC("EFN1"), RtasFourCC("EFN2")};
  CProcessGroup group;
  RegisterEffectTypesFor(group, EffectTypeConfig{GetParam().channelIO, "EQ", kIDs, 2, RtasFourCC("HVEQ"), "OrveK",
                                               CreateRtasProcess});
  const auto& expected = GetParam().types;
  // Must hold before the loop, which indexes the group by the expected entries.
  ASSERT_EQ(group.NumEffectTypes(), static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const CEffectType* type = group.GetEffectType(static_cast<int32_t>(i));
    EXPECT_EQ(type->GetTypeID(), expected[i].typeID);
    EXPECT_EQ(type->GetUniqueID(), RtasFourCC("HVEQ"));
    EXPECT_EQ(type->GetCategory(), 1);
    EXPECT_EQ(type->GetName(), "OrveK");
    EXPECT_EQ(type->GetGeneralSetting(), 6);
    // Input and output share one expected value because the readable pairs below have equal counts
    // on both sides.
    EXPECT_EQ(type->GetInputStemFormat(), expected[i].stem);
    EXPECT_EQ(type->GetOutputStemFormat(), expected[i].stem);
    EXPECT_EQ(type->GetThirdStemValue(), 0);
    EXPECT_EQ(type->GetInputChannelCount(), expected[i].channels);
    EXPECT_EQ(type->GetOutputChannelCount(), expected[i].channels);
    EXPECT_EQ(type->GetCapabilities().List(), (std::vector<int32_t>{7, 29, 8, 48, 55}));
    EXPECT_EQ(type->GetProcessCreator(), &CreateRtasProcess);
  }
}

// An unreadable entry uses up no ID, so in "x-y 2-2" the stereo pair gets the first one. "9-9" is
// readable and still registers a type, with stem -1 and 0 channels. The third pair of "1-1 2-2
// 1-1" adds nothing.
INSTANTIATE_TEST_SUITE_P(
  Configurations, RegisterEffectTypesTest,
  ::testing::Values(ConfigCase{"1-1 2-2", {{RtasFourCC("EFN1"), 0, 1}, {RtasFourCC("EFN2"), 1, 2}}},
                    ConfigCase{"1-1", {{RtasFourCC("EFN1"), 0, 1}}},
                    ConfigCase{"x-y 2-2", {{RtasFourCC("EFN1"), 1, 2}}},
                    ConfigCase{"2 2-2", {{RtasFourCC("EFN1"), 1, 2}}},
                    ConfigCase{"9-9", {{RtasFourCC("EFN1"), -1, 0}}},
                    ConfigCase{"1-1 2-2 1-1", {{RtasFourCC("EFN1"), 0, 1}, {RtasFourCC("EFN2"), 1, 2}}},
                    ConfigCase{"", {}},
                    ConfigCase{"junk", {}}));
} // namespace
