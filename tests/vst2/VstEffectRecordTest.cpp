// The effect record a host finds after calling an entry point of the deliverable.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/vst2/VstTestSupport.h"

namespace {
// A failed load is recorded but does not stop the caller, since ASSERT cannot be used in a
// function that returns a value.
VstPluginModule& Module()
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  EXPECT_TRUE(module.IsLoaded()) << module.Error();
  return module;
}

bool AllZero(const void* p, size_t n)
{
  const auto* bytes = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// Holds for a record from either entry point, with or without a host callback. EXPECT is used
// throughout so that one run reports every field that differs.
void ExpectFreshRecord(const AEffect& e)
{
  EXPECT_EQ(e.magic, 0x56737450);
  EXPECT_EQ(e.flags, 0x1019);
  EXPECT_EQ(e.uniqueID, 0x48564551); // 'HVEQ'
  EXPECT_EQ(e.version, 10000);
  EXPECT_EQ(e.numPrograms, 1);
  EXPECT_EQ(e.numParams, 16);
  EXPECT_EQ(e.numInputs, 2);
  EXPECT_EQ(e.numOutputs, 2);
  EXPECT_EQ(e.initialDelay, 0);
  EXPECT_EQ(e.ioRatio, 1.0f);
  EXPECT_NE(e.object, nullptr);
  EXPECT_NE(e.dispatcher, nullptr);
  EXPECT_NE(e.process, nullptr);
  EXPECT_NE(e.processReplacing, nullptr);
  EXPECT_NE(e.processDoubleReplacing, nullptr);
  EXPECT_NE(e.setParameter, nullptr);
  EXPECT_NE(e.getParameter, nullptr);
  EXPECT_EQ(e.resvd1, 0);
  EXPECT_EQ(e.resvd2, 0);
  EXPECT_EQ(e.realQualities, 0);
  EXPECT_EQ(e.offQualities, 0);
  EXPECT_EQ(e.user, nullptr);
  // Stray bytes in the reserved tail would show that the record was not cleared when it was
  // created.
  EXPECT_TRUE(AllZero(e.future, sizeof e.future));
}
} // namespace

TEST(VstEffectRecord, ModuleExportsBothEntryPoints)
{
  VstPluginModule& module = Module();
  EXPECT_NE(module.PluginMain(), nullptr);
  EXPECT_NE(module.LegacyMain(), nullptr);
}

TEST(VstEffectRecord, RecordAfterPluginMain)
{
  VstHostedEffect effect = Module().Create();
  ASSERT_TRUE(effect);
  ExpectFreshRecord(*effect.Record());

  // One program, named "-" by the plug-in, not the "Empty" of an unfilled slot.
  intptr_t result = -1;
  EXPECT_EQ(effect.DispatchText(effGetProgramName), "-");
  EXPECT_EQ(effect.DispatchText(effGetProgramNameIndexed, 0, 0, 0.f, &result), "-");
  // The variable started at -1, so a 1 can only have come from the dispatcher's answer.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(effect.Dispatch(effGetProgram), 0);
}

TEST(VstEffectRecord, LegacyMainCreatesTheSameRecord)
{
  VstPluginModule& module = Module();
  // The older entry point returns the record's address as an integer, hence the cast before it is
  // wrapped.
  const intptr_t address = module.LegacyMain()(RecordingHost::Callback);
  ASSERT_NE(address, 0);
  VstHostedEffect legacy(reinterpret_cast<AEffect*>(address));
  VstHostedEffect modern = module.Create();
  ExpectFreshRecord(*legacy.Record());

  const AEffect& a = *legacy.Record();
  const AEffect& b = *modern.Record();
  // Two instances must have separate objects but share the same functions, whichever entry point
  // made them.
  EXPECT_NE(a.object, b.object);
  EXPECT_EQ(a.dispatcher, b.dispatcher);
  EXPECT_EQ(a.process, b.process);
  EXPECT_EQ(a.processReplacing, b.processReplacing);
  EXPECT_EQ(a.processDoubleReplacing, b.processDoubleReplacing);
  EXPECT_EQ(VstTest::StoredValues(legacy), VstTest::StoredValues(modern));
  EXPECT_EQ(legacy.DispatchText(effGetProgramName), "-");
}

TEST(VstEffectRecord, InstanceWithoutHostCallbackWorks)
{
  // With no callback the plug-in has nobody to ask or notify, so opening, setting a parameter and
  // receiving events must all work without calling the host.
  VstHostedEffect effect = Module().Create(nullptr);
  ASSERT_TRUE(effect);
  ExpectFreshRecord(*effect.Record());
  EXPECT_EQ(effect.Dispatch(effOpen), 0);
  effect.SetParameter(3, 0.25f);
  EXPECT_NEAR(effect.GetParameter(3), 0.25f, 1e-6f);
  VstMidiEvent note{};
  note.type = kVstMidiType;
  note.byteSize = sizeof note;
  // 0x90 is a MIDI note-on for the first channel. It does not fit a signed char, hence the
  // explicit cast.
  note.midiData[0] = static_cast<char>(0x90);
  VstEvents events{};
  events.numEvents = 1;
  // The list holds pointers to the general event type; the type and byteSize fields set above tell
  // the receiver what it really points to. The note only has to live until the dispatch returns.
  events.events[0] = reinterpret_cast<VstEvent*>(&note);
  EXPECT_EQ(effect.Dispatch(effProcessEvents, 0, 0, &events), 1);
}

TEST(VstEffectRecord, RecordWithoutObjectIsAnsweredWithZero)
{
  VstHostedEffect effect = Module().Create();
  AEffect* record = effect.Record();
  void* object = record->object;
  // The calls below go straight through the record's function pointers, which must notice the null
  // object before using it.
  record->object = nullptr;
  EXPECT_EQ(record->dispatcher(record, effGetVstVersion, 0, 0, nullptr, 0.f), 0);
  EXPECT_EQ(record->getParameter(record, 0), 0.f);
  // The output is filled with ones so that untouched samples can be told apart from samples
  // overwritten with silence.
  VstTest::StereoBuffer<float> in(16), out(16, 1.f);
  record->processReplacing(record, in.Ptrs(), out.Ptrs(), 16);
  EXPECT_EQ(out[0][0], 1.f);
  // Must be restored before effect leaves scope, because closing works through this same record.
  // The checks above are all EXPECT, so none of them can return early and skip this line.
  record->object = object;
  EXPECT_EQ(effect.Dispatch(effGetVstVersion), 2400);
}
