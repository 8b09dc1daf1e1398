// What the deliverable describes when a host registers it, and what a failing host meets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/aaxsdk/AAX_StemFormats.h"
#include "tests/aax/AAXTestSupport.h"

using aaxhost::CollectionFaults;
using aaxhost::FieldKind;
using aaxhost::RecordingComponent;
using aaxtest::Register;

namespace {
// The recorded log is compared whole and in order, so an extra, missing or moved call fails. Both
// components go in before the two AddProcPtr calls, and AddEffect follows only once the descriptor
// is complete. The version is logged in decimal: 65536 is the 0x10000 that PackageVersion() is
// checked against.
const std::vector<std::string> kFullRegistration = {
  "NewDescriptor",
  "AddName:OrveK",
  "AddPackageName:OrveK",
  "AddCategory:1",
  "NewComponentDescriptor",
  "AddComponent",
  "NewComponentDescriptor",
  "AddComponent",
  "AddProcPtr:0",
  "AddProcPtr:1",
  "AddEffect:com.Halvardsonic.aax.Orvek",
  "SetManufacturerName:Halvardsonic",
  "SetPackageVersion:65536",
};

// Holds just what differs between the mono and the stereo component; the other expected properties
// are the same for both and are written out in the test.
struct ComponentExpectation {
  // Used for the input and the output property alike, since both components have as many channels
  // out as in.
  uint32_t stemFormat;
  AAX_CTypeID nativeID;
  AAX_CTypeID audioSuiteID;
};

// Takes an array of exactly five chars, four letters and the terminator, so a literal of another
// length does not compile. The cast is needed because the expected list stores its values as
// property values, not as type identifiers.
constexpr AAX_CPropertyValue Code(const char (&code)[5])
{
  return static_cast<AAX_CPropertyValue>(AAX_FourCharCode(code));
}
} // namespace

// The whole path with no faults set. The later tests each break one step of it, so when this one
// fails too, look here first.
TEST(AAXDescription, OneEqEffectNamedOrveKWithMakerAndVersion)
{
  // Checked before anything else so that a module that did not load reports the loader's own error
  // rather than a failed registration.
  ASSERT_TRUE(aaxtest::Deliverable().Loaded()) << aaxtest::Deliverable().Error();
  const aaxtest::Registration r = Register();
  ASSERT_EQ(r.result, AAX_SUCCESS);
  EXPECT_TRUE(r.gotDefinition);
  // Registration must give back each reference it took on the host's objects. The failure tests
  // below check the same balance on the paths that end early.
  EXPECT_EQ(r.collection->OutstandingReferences(), 0);
  EXPECT_EQ(r.collection->Calls(), kFullRegistration);

  ASSERT_EQ(r.collection->Effects().size(), 1u);
  ASSERT_NE(r.Effect(), nullptr);
  EXPECT_EQ(r.Effect()->Names(), std::vector<std::string>{"OrveK"});
  EXPECT_EQ(r.Effect()->Categories(), std::vector<uint32_t>{AAX_ePlugInCategory_EQ});
  EXPECT_EQ(r.collection->PackageNames(), std::vector<std::string>{"OrveK"});
  EXPECT_EQ(r.collection->ManufacturerNames(), std::vector<std::string>{"Halvardsonic"});
  EXPECT_EQ(r.collection->PackageVersion(), 0x10000u);
  EXPECT_NE(r.Effect()->CreateEffectParameters(), nullptr);
  EXPECT_NE(r.Effect()->CreateEffectGUI(), nullptr);
}

// Components are matched by index, so the mono one must be added before the stereo one.
TEST(AAXDescription, MonoAndStereoComponentsWithTheirTypeIdentifiers)
{
  const aaxtest::Registration r = Register();
  ASSERT_NE(r.Effect(), nullptr);
  const std::vector<ComponentExpectation> expected = {
    {AAX_eStemFormat_Mono, AAX_FourCharCode("EFN1"), AAX_FourCharCode("EFA1")},
    {AAX_eStemFormat_Stereo, AAX_FourCharCode("EFN2"), AAX_FourCharCode("EFA2")},
  };
  // Fatal, because the loop below indexes Components() by the size of the expected list.
  ASSERT_EQ(r.Effect()->Components().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("component " + std::to_string(i));
    const RecordingComponent& component = *r.Effect()->Components()[i];
    ASSERT_EQ(component.ProcessProcs().size(), 1u);
    ASSERT_NE(component.ProcessProcs()[0].proc, nullptr);
    const auto stem = static_cast<AAX_CPropertyValue>(expected[i].stemFormat);
    const std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> properties = {
      {AAX_eProperty_LatencyContribution, 0},
      {AAX_eProperty_InputStemFormat, stem},
      {AAX_eProperty_OutputStemFormat, stem},
      {AAX_eProperty_CanBypass, 1},
      {AAX_eProperty_ManufacturerID, Code("HLVS")},
      {AAX_eProperty_ProductID, Code("HVEQ")},
      {AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(expected[i].nativeID)},
      {AAX_eProperty_PlugInID_AudioSuite, static_cast<AAX_CPropertyValue>(expected[i].audioSuiteID)},
    };
    // The full list is compared, so an additional property or another order fails as surely as a
    // wrong value. For component 0 both stem formats are mono and the identifiers are EFN1 and
    // EFA1.
    EXPECT_EQ(component.Properties()->Entries(), properties);
    EXPECT_FALSE(component.Properties()->Has(AAX_eProperty_UsesHostGeneratedGUI));
  }
}

// Fields are looked up by index, but the order in which they were declared is checked as well, and
// the two differ: field 5 is declared first and field 7 last.
TEST(AAXDescription, ContextLayoutWithTransportAndNoMidiInput)
{
  const aaxtest::Registration r = Register();
  ASSERT_NE(r.Effect(), nullptr);
  // The layout does not depend on the stem format, so the mono and stereo components are held to
  // the same expectations.
  for (const RecordingComponent* component : r.Effect()->Components()) {
    const auto& fields = component->Fields();
    std::vector<AAX_CFieldIndex> order;
    for (const auto& decl : fields) order.push_back(decl.field);
    EXPECT_EQ(order, (std::vector<AAX_CFieldIndex>{5, 4, 6, 0, 1, 2, 8, 7}));

    EXPECT_EQ(component->Field(0)->kind, FieldKind::kAudioIn);
    EXPECT_EQ(component->Field(1)->kind, FieldKind::kAudioOut);
    EXPECT_EQ(component->Field(2)->kind, FieldKind::kBufferLength);
    // Index 3 is never declared, which leaves a gap in the numbering. A context still needs nine
    // slots, for fields 0 to 8, as the hand-made ones in the render tests have.
    EXPECT_EQ(component->Field(3), nullptr);
    // These private blocks are four bytes each and are reset to zero. Field 4 is plain data only
    // while the plug-in does no MIDI; with MIDI input the effect description tests find a MIDI
    // node there.
    for (AAX_CFieldIndex field : {4, 5, 8}) {
      EXPECT_EQ(component->Field(field)->kind, FieldKind::kPrivateData) << field;
      EXPECT_EQ(component->Field(field)->dataSize, 4) << field;
      EXPECT_EQ(component->Field(field)->options, 0u) << field;
    }
    const aaxhost::FieldDecl* transport = component->Field(6);
    EXPECT_EQ(transport->kind, FieldKind::kMIDINode);
    EXPECT_EQ(transport->nodeType, AAX_eMIDINodeType_Transport);
    EXPECT_EQ(transport->name, "Transport");
    EXPECT_EQ(transport->mask, 0xFFFFu);
    EXPECT_EQ(component->Field(7)->kind, FieldKind::kPrivateData);
    // Eight bytes because this block carries the address of the instance; the render tests copy a
    // pointer out of it.
    EXPECT_EQ(component->Field(7)->dataSize, 8);
  }
}

// With no descriptor to fill, registration stops at once: the log ends after the first call, and
// neither maker nor version is set. A component that fails later leaves both set.
TEST(AAXDescription, CollectionWithoutDescriptorGivesNullObjectAndNothingElse)
{
  CollectionFaults faults;
  faults.noDescriptor = true;
  const aaxtest::Registration r = Register(faults);
  EXPECT_EQ(r.result, -20004);
  EXPECT_FALSE(r.gotDefinition);
  EXPECT_EQ(r.collection->Calls(), std::vector<std::string>{"NewDescriptor"});
  EXPECT_TRUE(r.collection->ManufacturerNames().empty());
  EXPECT_FALSE(r.collection->PackageVersion().has_value());
  EXPECT_EQ(r.collection->OutstandingReferences(), 0);
}

// Gives the same result code as a missing descriptor, but here the log is empty: the interface is
// asked for before any call is made on the collection.
TEST(AAXDescription, HostObjectThatIsNoCollectionGivesNoDescriptor)
{
  CollectionFaults faults;
  faults.noCollectionInterface = true;
  const aaxtest::Registration r = Register(faults);
  EXPECT_EQ(r.result, -20004);
  EXPECT_TRUE(r.collection->Calls().empty());
}

TEST(AAXDescription, FailingSecondComponentKeepsTheEffectOutButSetsMakerAndVersion)
{
  // Two different codes show that the host's own failure is passed on; a fixed error result would
  // match at most one of them.
  for (const AAX_Result failure : {AAX_Result{-20001}, AAX_Result{-20004}}) {
    SCOPED_TRACE(failure);
    CollectionFaults faults;
    // Counted from one, so the first component is accepted and the second refused, which is why
    // two AddComponent calls are expected below.
    faults.failAddComponentAt = 2;
    faults.addComponentFailure = failure;
    const aaxtest::Registration r = Register(faults);
    // Every other step succeeded, so the OR of the results is the failure itself.
    EXPECT_EQ(r.result, failure);
    EXPECT_FALSE(r.gotDefinition);
    EXPECT_TRUE(r.collection->Effects().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "AddEffect:" with whatever identifier follows would give 0 instead of npos.
    for (const std::string& call : r.collection->Calls()) EXPECT_EQ(call.rfind("AddEffect", 0), std::string::npos);
    EXPECT_EQ(r.collection->AddComponentCalls(), 2);
    EXPECT_EQ(r.collection->ManufacturerNames(), std::vector<std::string>{"Halvardsonic"});
    EXPECT_EQ(r.collection->PackageVersion(), 0x10000u);
  }
}

// The definition is asked for after the description is done, so the effect is already in the
// collection although the call as a whole fails. A non-null Effect() is therefore no sign of
// success.
TEST(AAXDescription, DefinitionThatCannotBeHadGivesNullObject)
{
  CollectionFaults faults;
  faults.noPluginDefinition = true;
  const aaxtest::Registration r = Register(faults);
  EXPECT_EQ(r.result, -20004);
  EXPECT_NE(r.Effect(), nullptr);
  EXPECT_EQ(r.collection->OutstandingReferences(), 0);
}

// No exception may cross the exported function, so it comes back as a result code. AddName throws
// when NewDescriptor has already handed out an object, so the balanced reference count shows that
// unwinding releases it.
TEST(AAXDescription, ExceptionDuringRegistrationEndsAtTheExport)
{
  CollectionFaults faults;
  faults.throwOnAddName = true;
  const aaxtest::Registration r = Register(faults);
  // The cast turns the unsigned literal into the signed result type, where it is the negative
  // number -2147418113.
  EXPECT_EQ(r.result, static_cast<AAX_Result>(0x8000FFFFu));
  EXPECT_EQ(r.collection->OutstandingReferences(), 0);
}

// Nothing carries over from one registration to the next: the second makes the same calls, and the
// creation routine is the very same function.
TEST(AAXDescription, RegisteringAgainDescribesTheSameEffect)
{
  const aaxtest::Registration first = Register();
  const aaxtest::Registration second = Register();
  ASSERT_EQ(second.result, AAX_SUCCESS);
  EXPECT_EQ(second.collection->Calls(), first.collection->Calls());
  ASSERT_NE(second.Effect(), nullptr);
  EXPECT_EQ(second.Effect()->CreateEffectParameters(), first.Effect()->CreateEffectParameters());
}
