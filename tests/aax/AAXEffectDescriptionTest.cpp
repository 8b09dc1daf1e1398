// The framework's effect description from an identity: names split at line feeds, channel
// configurations split at blanks, stem formats, and the MIDI input node when asked for.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/aaxsdk/AAX_StemFormats.h"
#include "platform/iplug/aax/AAXStemFormat.h"
#include "platform/iplug/aax/AAX_IPlugEffectDescription.h"
#include "tests/hosts/aax/RecordingCollection.h"

using aaxhost::RecordingCollection;

namespace {
// Two identifiers of each kind set the limit: a third valid configuration finds none left. The
// first accepted configuration takes index 0, the second index 1, in both arrays.
constexpr std::array<AAX_CTypeID, 2> kNative = {AAX_FourCharCode("EFN1"), AAX_FourCharCode("EFN2")};
constexpr std::array<AAX_CTypeID, 2> kSuite = {AAX_FourCharCode("EFA1"), AAX_FourCharCode("EFA2")};

// Returning null is enough here, since these tests examine descriptions and never create an
// instance or a GUI.
AAX_IEffectParameters* CreateNothing() { return nullptr; }
AAX_IEffectGUI* CreateNoGUI() { return nullptr; }

// A valid identity in which just the two parsed texts vary; tests that need another field changed
// overwrite it afterwards. The digits of the version 0x10203 all differ in value from part to
// part, so a swapped or dropped part would show. The effect ID is also the key by which the tests
// look the effect up in the collection.
AAX_IPlugEffectIdentity Identity(const char* names, const char* channelIO)
{
  return {
    .displayNames = names,
    .channelIO = channelIO,
    .mfrNames = "Maker",
    .effectID = "com.maker.fx",
    .inputMIDINodeName = "Fx Midi",
    .category = AAX_ePlugInCategory_EQ,
    .mfrID = AAX_FourCharCode("MAKR"),
    .productID = AAX_FourCharCode("PROD"),
    .nativeTypeIDs = kNative,
    .audioSuiteTypeIDs = kSuite,
    .latency = 0,
    .doesMIDI = false,
    .packageVersion = 0x10203,
    .createEffectParameters = &CreateNothing,
    .createEffectGUI = &CreateNoGUI,
  };
}
} // namespace

// An empty line ends the list instead of being skipped: "A\n\nB" gives A alone, and a text that
// starts with a line feed gives no name at all. A line feed at the very end adds nothing. Having
// no names is no error, for the effect is still registered.
TEST(AAXEffectDescription, NamesAreTheLinesUpToTheFirstEmptyOne)
{
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
    {"OrveK", {"OrveK"}},       {"Orv\nEK", {"Orv", "EK"}}, {"\nOrveK", {}},
    {"A\n\nB", {"A"}},          {"A\n", {"A"}},             {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingCollection collection;
    ASSERT_EQ(AAX_IPlugDescribeEffect(&collection, Identity(c.text, "1-1 2-2")), AAX_SUCCESS);
    const auto* effect = collection.Effect("com.maker.fx");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Names(), c.names);
    EXPECT_EQ(collection.PackageNames(), c.names);
    // Each name goes to the effect, then to the collection, before the category.
    std::vector<std::string> expectedCalls = {"NewDescriptor"};
    for (const std::string& name : c.names) {
      expectedCalls.push_back("AddName:" + name);
      expectedCalls.push_back("AddPackageName:" + name);
    }
    // The log shows the category as a number; this is the EQ category set in Identity.
    expectedCalls.push_back("AddCategory:1");
    // Must hold before the slice below is taken, because an iterator moved beyond the end of the
    // log would be undefined behaviour.
    ASSERT_GE(collection.Calls().size(), expectedCalls.size());
    // Only the start of the log is compared, as the calls for the components follow it. For
    // "Orv\nEK" that start is six entries long: the descriptor, two calls for each of the two
    // names, and the category.
    EXPECT_EQ(std::vector<std::string>(collection.Calls().begin(), collection.Calls().begin() + static_cast<long>(expectedCalls.size())),
              expectedCalls);
  }
}

// Maker names go to the collection alone, unlike display names, which go to the effect as well.
TEST(AAXEffectDescription, MakerNamesAreSplitTheSameWay)
{
  AAX_IPlugEffectIdentity identity = Identity("Fx", "1-1");
  identity.mfrNames = "Maker\nMkr";
  RecordingCollection collection;
  ASSERT_EQ(AAX_IPlugDescribeEffect(&collection, identity), AAX_SUCCESS);
  EXPECT_EQ(collection.ManufacturerNames(), (std::vector<std::string>{"Maker", "Mkr"}));
  EXPECT_EQ(collection.PackageVersion(), 0x10203u);
}

// Identifiers are counted by accepted configurations, not by position in the text. In "x 1-1 2-2"
// the x is passed over, so 1-1 gets EFN1 and 2-2 gets EFN2. Had x used one up, 1-1 would get EFN2
// and nothing would be left for 2-2.
TEST(AAXEffectDescription, PartsThatAreNoConfigurationAreSkippedWithoutUsingAnIdentifier)
{
  // The two blanks in the third text enclose an empty part, and the dash in the fourth has no
  // channel counts around it; neither counts as a configuration.
  for (const char* channelIO : {"1-1 x 2-2", "x 1-1 2-2", "1-1  2-2", "1-1 - 2-2"}) {
    SCOPED_TRACE(channelIO);
    RecordingCollection collection;
    ASSERT_EQ(AAX_IPlugDescribeEffect(&collection, Identity("Fx", channelIO)), AAX_SUCCESS);
    const auto* effect = collection.Effect("com.maker.fx");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->Components().size(), 2u);
    const auto& first = *effect->Components()[0];
    const auto& second = *effect->Components()[1];
    EXPECT_EQ(first.Property(AAX_eProperty_InputStemFormat), static_cast<AAX_CPropertyValue>(AAX_eStemFormat_Mono));
    EXPECT_EQ(first.Property(AAX_eProperty_PlugInID_Native), static_cast<AAX_CPropertyValue>(kNative[0]));
    EXPECT_EQ(first.Property(AAX_eProperty_PlugInID_AudioSuite), static_cast<AAX_CPropertyValue>(kSuite[0]));
    EXPECT_EQ(second.Property(AAX_eProperty_OutputStemFormat), static_cast<AAX_CPropertyValue>(AAX_eStemFormat_Stereo));
    EXPECT_EQ(second.Property(AAX_eProperty_PlugInID_Native), static_cast<AAX_CPropertyValue>(kNative[1]));
  }
}

// The first two configurations use up both identifiers, so 1-2 has none and the registration
// fails.
TEST(AAXEffectDescription, MoreConfigurationsThanTypeIdentifiersFailRegistration)
{
  RecordingCollection collection;
  const AAX_Result result = AAX_IPlugDescribeEffect(&collection, Identity("Fx", "1-1 2-2 1-2"));
  EXPECT_NE(result, AAX_SUCCESS);
  EXPECT_TRUE(collection.Effects().empty());
  // The descriptor was made and holds the two components that went in, but it was never added as
  // an effect. Descriptors() lists the first kind, Effects() the second. The version is set in
  // spite of the failure.
  ASSERT_EQ(collection.Descriptors().size(), 1u);
  EXPECT_EQ(collection.Descriptors()[0]->Components().size(), 2u);
  EXPECT_EQ(collection.PackageVersion(), 0x10203u);
}

// Counts from 1 to 8 have a format; those on either side give the none format. In each row the low
// 16 bits are the channel count, as in 0x00080007 for seven, but the high half does not rise
// evenly, so a format cannot be computed from the count by a simple rule.
TEST(AAXEffectDescription, StemFormatOfEachChannelCount)
{
  const std::pair<int, uint32_t> table[] = {
    {-1, 0xFF9C0000}, {0, 0xFF9C0000}, {1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x00040004},
    {5, 0x00050005},  {6, 0x00060006}, {7, 0x00080007}, {8, 0x000C0008}, {9, 0xFF9C0000}, {64, 0xFF9C0000},
  };
  for (const auto& [channels, format] : table) {
    EXPECT_EQ(AAX_IPlugStemFormatForChannels(channels), format) << channels;
    // The way back from format to count works for real formats only: 9 channels become the none
    // format, whose count is 0 and not 9.
    if (format != AAX_eStemFormat_None) {
      EXPECT_EQ(AAX_STEM_FORMAT_CHANNEL_COUNT(format), channels);
    }
  }
  EXPECT_EQ(AAX_STEM_FORMAT_CHANNEL_COUNT(AAX_eStemFormat_None), 0);
}

TEST(AAXEffectDescription, MidiInputNodeWhenThePlugInDoesMidi)
{
  AAX_IPlugEffectIdentity identity = Identity("Fx", "2-2");
  identity.doesMIDI = true;
  RecordingCollection collection;
  ASSERT_EQ(AAX_IPlugDescribeEffect(&collection, identity), AAX_SUCCESS);
  // Using at() makes a missing component throw, which the test framework reports, instead of
  // reading past the end.
  const auto& component = *collection.Effect("com.maker.fx")->Components().at(0);
  const aaxhost::FieldDecl* node = component.Field(4);
  ASSERT_NE(node, nullptr);
  // With MIDI on, field 4 is the input node and takes its name from the identity. The transport is
  // a MIDI node too, so the node type has to be checked to tell them apart.
  EXPECT_EQ(node->kind, aaxhost::FieldKind::kMIDINode);
  EXPECT_EQ(node->nodeType, AAX_eMIDINodeType_LocalInput);
  EXPECT_EQ(node->name, "Fx Midi");
  EXPECT_EQ(node->mask, 1u);
}

// A missing collection is refused with a result code rather than called through.
TEST(AAXEffectDescription, NullCollectionGivesNullObject)
{
  EXPECT_EQ(AAX_IPlugDescribeEffect(nullptr, Identity("Fx", "1-1")), AAX_ERROR_NULL_OBJECT);
}
