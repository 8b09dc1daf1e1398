// Answers of the dispatcher, opcode by opcode, and the calls it makes into the host.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/vst2sdk/VstOpcodes.h"
#include "platform/vst2sdk/VstSpeakers.h"
#include "tests/vst2/VstTestSupport.h"

using namespace VstTest;

namespace {
// Gives an instance that has already been opened. OpenAsksTheHostOnce uses Create instead, because
// there the calls made by effOpen are what is checked.
VstHostedEffect NewEffect()
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  EXPECT_TRUE(module.IsLoaded()) << module.Error();
  return module.CreateOpen();
}

VstSpeakerArrangement Arrangement(int32_t type, int32_t nChannels)
{
  VstSpeakerArrangement arrangement{};
  arrangement.type = type;
  arrangement.numChannels = nChannels;
  return arrangement;
}
} // namespace

TEST(VstDispatcher, IdentityTexts)
{
  VstHostedEffect effect = NewEffect();
  struct Case {
    int32_t opcode;
    const char* text;
  } cases[] = {{effGetEffectName, "Orvek"}, {effGetVendorString, "Halvardsonic"}, {effGetProductString, ""}};
  // An empty text is still an answer: effGetProductString writes "" and returns 1, while a missing
  // buffer gives 0.
  for (const Case& c : cases) {
    intptr_t result = 0;
    EXPECT_EQ(effect.DispatchText(c.opcode, 0, 0, 0.f, &result), c.text) << c.opcode;
    EXPECT_EQ(result, 1) << c.opcode;
    EXPECT_EQ(effect.Dispatch(c.opcode, 0, 0, nullptr), 0) << c.opcode;
  }
}

TEST(VstDispatcher, PlainAnswers)
{
  VstHostedEffect effect = NewEffect();
  struct Case {
    int32_t opcode;
    intptr_t expected;
  } cases[] = {
      {effIdentify, 0x4E764566},  {effGetVstVersion, 2400}, {effGetPlugCategory, 1}, {effGetVendorVersion, 0},
      {effGetTailSize, 0},        {effEditIdle, 0},          {effIdle, 0},            {effProcessVarIo, 0},
      {effGetMidiKeyName, 0},     {effSetBypass, 0},         {effGetProgram, 0},      {70, 0},
      {12345, 0},                 {-1, 0},
  };
  // The table ends with bare numbers, 12345 and -1 among them, which have to give a plain 0 like
  // an opcode that does nothing.
  for (const Case& c : cases) EXPECT_EQ(effect.Dispatch(c.opcode), c.expected) << c.opcode;
  // The answer does not depend on the index: 16, -1 and 1000 lie outside the 16 parameters and
  // still give 1.
  for (int32_t index : {0, 15, 16, -1, 1000}) EXPECT_EQ(effect.Dispatch(effCanBeAutomated, index), 1) << index;
}

TEST(VstDispatcher, CanDo)
{
  VstHostedEffect effect = NewEffect();
  struct Case {
    const char* text;
    // The width matters: 0xBEEF0000 is above the largest signed 32-bit value, so in a 64-bit build
    // an answer passed through int32_t would come back negative and differ.
    intptr_t expected;
  } cases[] = {
      {"receiveVstTimeInfo", 1},
      {"hasCockosExtensions", 0xBEEF0000},
      {"hasCockosViewAsConfig", 0xBEEF0000},
      {"receiveVstEvents", 0},
      {"receiveVstMidiEvent", 0},
      {"sendVstMidiEvent", 0},
      {"receiveVstTimeInfoX", 0},
      {"", 0},
  };
  // The text is compared as a whole: "receiveVstTimeInfoX" begins with a known one and still gives
  // 0.
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(effect.Dispatch(effCanDo, 0, 0, text.data()), c.expected) << c.text;
  }
  EXPECT_EQ(effect.Dispatch(effCanDo, 0, 0, nullptr), 0);
}

TEST(VstDispatcher, PinProperties)
{
  VstHostedEffect effect = NewEffect();
  struct Case {
    int32_t opcode;
    int32_t index;
    intptr_t result;
    const char* label;
    int32_t flags;
  } cases[] = {
      {effGetInputProperties, 0, 1, "Input 1", 3},   {effGetInputProperties, 1, 1, "Input 2", 1},
      {effGetInputProperties, 2, 0, "", 0},          {effGetInputProperties, -1, 0, "", 0},
      {effGetOutputProperties, 0, 1, "Output 1", 3}, {effGetOutputProperties, 1, 1, "Output 2", 1},
      {effGetOutputProperties, 2, 0, "", 0},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a refused index has to leave an empty label and flags of 0.
    VstPinProperties props{};
    EXPECT_EQ(effect.Dispatch(c.opcode, c.index, 0, &props), c.result) << c.opcode << " " << c.index;
    EXPECT_STREQ(props.label, c.label);
    // Both directions report two pins, and the first pin of each carries 2 in addition to 1.
    EXPECT_EQ(props.flags, c.flags);
    EXPECT_EQ(effect.Dispatch(c.opcode, c.index, 0, nullptr), 0);
  }
}

TEST(VstDispatcher, ParameterTexts)
{
  VstHostedEffect effect = NewEffect();
  struct Case {
    int32_t index;
    const char* name;
    const char* label;
    const char* display;
  } cases[] = {
      {0, "HP Freq", "%", "20.00"},   {1, "LP Freq", "%", "20000.00"}, {4, "LMF Gain", "%", "0.00"},
      {6, "LMF Q", "%", "2.00"},      {12, "Output", "%", "0.00"},     {13, "Bypass", "", "off"},
      {14, "special", "", "off"},     {15, "face", "", "off"},
  };
  // These are the values of a fresh instance: numbers appear with two decimals, and the switches
  // 13 to 15 as "off" with an empty label.
  for (const Case& c : cases) {
    EXPECT_EQ(effect.DispatchText(effGetParamName, c.index), c.name);
    EXPECT_EQ(effect.DispatchText(effGetParamLabel, c.index), c.label);
    EXPECT_EQ(effect.DispatchText(effGetParamDisplay, c.index), c.display);
  }
  // The low end of the output's range is -24, and 1.0 turns the switch on.
  effect.SetParameter(12, 0.0f);
  effect.SetParameter(13, 1.0f);
  EXPECT_EQ(effect.DispatchText(effGetParamDisplay, 12), "-24.00");
  EXPECT_EQ(effect.DispatchText(effGetParamDisplay, 13), "on");
  for (int32_t index : {16, -1})
    for (int32_t opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay})
      EXPECT_EQ(effect.DispatchText(opcode, index), "");
}

TEST(VstDispatcher, StringToParameter)
{
  struct Case {
    int32_t index;
    const char* text; // null: no text at the pointer
    intptr_t result;
    const char* display;
  } cases[] = {
      {3, "300", 1, "300.00"},        {3, "  +250.5xyz", 1, "250.50"}, {3, "1e9", 1, "500.00"},
      {3, "abc", 1, "25.00"},         {3, "-7", 1, "25.00"},           {3, nullptr, 1, "200.00"},
      {3, "nan", 1, "200.00"},        {13, "on", 1, "on"},             {13, "off", 1, "off"},
      {13, "maybe", 0, "off"},        {13, "1", 0, "off"},             {13, "On", 0, "off"},
      {16, "1", 0, nullptr},          {-1, "1", 0, nullptr},
  };
  // Numbers are read from the front: "  +250.5xyz" gives 250.5 and the tail is ignored. The result
  // is limited to 25 to 500, so "1e9" ends at 500, while "-7" and "abc", which counts as 0, end at
  // 25. A missing text or "nan" leaves 200 yet still returns 1. A switch takes exactly "on" or
  // "off"; "On" is refused.
  for (const Case& c : cases) {
    // A new instance per case, so the display shows what this text did to the defaults.
    VstHostedEffect effect = NewEffect();
    std::string text = c.text ? c.text : "";
    EXPECT_EQ(effect.Dispatch(effString2Parameter, c.index, 0, c.text ? text.data() : nullptr), c.result)
        << c.index << " " << text;
    if (c.display) {
      EXPECT_EQ(effect.DispatchText(effGetParamDisplay, c.index), c.display) << text;
    }
  }
}

// Here the index picks a sub-command, the value carries the parameter and opt the normalised
// value. With effGetParamDisplay the plug-in formats that value for the host without setting it.
TEST(VstDispatcher, VendorSpecific)
{
  VstHostedEffect effect = NewEffect();
  intptr_t result = 0;
  // "LF Freq" at normalised 0.5 is 25 + 475 * 0.5 ^ 1.4405 = 200.0088 Hz.
  EXPECT_EQ(effect.DispatchText(effVendorSpecific, effGetParamDisplay, 3, 0.5f, &result), "200.01");
  // 0xBEEF marks the query as answered. Parameter 16 below gets it too, with an empty text.
  EXPECT_EQ(result, 0xBEEF);
  EXPECT_EQ(effect.DispatchText(effVendorSpecific, effGetParamDisplay, 13, 1.0f, &result), "on");
  EXPECT_EQ(effect.DispatchText(effVendorSpecific, effGetParamDisplay, 16, 0.5f, &result), "");
  EXPECT_EQ(result, 0xBEEF);
  EXPECT_EQ(effect.Dispatch(effVendorSpecific, effGetParamDisplay, 3, nullptr, 0.5f), 0);
  // The stored value is not touched by the query.
  EXPECT_EQ(effect.DispatchText(effGetParamDisplay, 3), "200.00");

  struct Case {
    intptr_t param;
    intptr_t expected;
  } switchCases[] = {{13, 0xBEEF}, {14, 0xBEEF}, {15, 0xBEEF}, {0, 0}, {12, 0}, {16, 0}, {-1, 0}};
  // Sub-command 8 answers 0xBEEF for 13, 14 and 15, the on/off parameters, and 0 for the others
  // tried, including 16 and -1.
  for (const Case& c : switchCases) EXPECT_EQ(effect.Dispatch(effVendorSpecific, 8, c.param), c.expected) << c.param;
  EXPECT_EQ(effect.Dispatch(effVendorSpecific, 9, 3), 0);
}

TEST(VstDispatcher, ProgramNamesAndSlots)
{
  VstHostedEffect effect = NewEffect();
  char name[] = "Mine";
  EXPECT_EQ(effect.Dispatch(effSetProgramName, 0, 0, name), 0);
  EXPECT_EQ(effect.DispatchText(effGetProgramName), "Mine");
  intptr_t result = -1;
  // The bank has the single slot 0, so 1 and -1 give an empty text and a result of 0.
  EXPECT_EQ(effect.DispatchText(effGetProgramNameIndexed, 1, 0, 0.f, &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(effect.DispatchText(effGetProgramNameIndexed, -1, 0, 0.f, &result), "");
  EXPECT_EQ(result, 0);

  // Switching to the current slot captures first, so the values stay.
  effect.SetParameter(2, 0.9f);
  const std::vector<double> before = StoredValues(effect);
  EXPECT_EQ(effect.Dispatch(effSetProgram, 0, 0), 0);
  EXPECT_EQ(StoredValues(effect), before);
  // None of these slots exists: the current one stays 0 and no value moves. 1 << 40 does not even
  // fit in 32 bits.
  for (intptr_t slot : {intptr_t{1}, intptr_t{-1}, intptr_t{1} << 40}) {
    EXPECT_EQ(effect.Dispatch(effSetProgram, 0, slot), 0);
    EXPECT_EQ(effect.Dispatch(effGetProgram), 0);
    EXPECT_EQ(StoredValues(effect), before);
  }
}

TEST(VstDispatcher, TextsToTheHostAreBoundedAndTerminated)
{
  VstHostedEffect effect = NewEffect();
  std::string longName(100, 'n');
  effect.Dispatch(effSetProgramName, 0, 0, longName.data());
  for (int32_t opcode : {effGetProgramName, effGetProgramNameIndexed}) {
    char buffer[64];
    // The marks show how far the plug-in writes. The text may fill kVstMaxProgNameLen bytes
    // including its terminator, so the mark at that index and those after it have to survive.
    std::memset(buffer, '#', sizeof buffer);
    effect.Dispatch(opcode, 0, 0, buffer);
    EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(kVstMaxProgNameLen - 1)) << opcode;
    for (size_t i = kVstMaxProgNameLen; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << opcode << " " << i;
  }
  // The slot keeps the whole name for the bank.
  const std::vector<uint8_t> bank = effect.GetChunk(0);
  // 241 bytes, with the name at its full 100: the limit applies to what goes into the host's
  // buffer, not to what is stored.
  EXPECT_EQ(bank.size(), 8u + 4 + 100 + 1 + 128);
}

TEST(VstDispatcher, MissingPointersAreNeverFollowed)
{
  VstHostedEffect effect = NewEffect();
  // A missing pointer gives 0 in this table except for effProcessEvents, effString2Parameter and
  // the two speaker arrangement opcodes, which return 1 although there was nothing to work on.
  struct Case {
    int32_t opcode;
    int32_t index;
    intptr_t expected;
  } cases[] = {
      {effSetProgramName, 0, 0}, {effGetProgramName, 0, 0},        {effGetParamLabel, 0, 0},
      {effGetParamDisplay, 0, 0}, {effGetParamName, 0, 0},         {effEditGetRect, 0, 0},
      {effEditOpen, 0, 0},       {effGetChunk, 0, 0},              {effGetChunk, 1, 0},
      {effSetChunk, 0, 0},       {effSetChunk, 1, 0},              {effProcessEvents, 0, 1},
      {effString2Parameter, 3, 1}, {effGetProgramNameIndexed, 0, 0}, {effGetInputProperties, 0, 0},
      {effGetOutputProperties, 0, 0}, {effSetSpeakerArrangement, 0, 1}, {effGetSpeakerArrangement, 0, 1},
      {effGetEffectName, 0, 0},  {effGetVendorString, 0, 0},       {effGetProductString, 0, 0},
      {effVendorSpecific, effGetParamDisplay, 0}, {effCanDo, 0, 0},
  };
  const std::vector<double> before = StoredValues(effect);
  for (const Case& c : cases) EXPECT_EQ(effect.Dispatch(c.opcode, c.index, 0, nullptr), c.expected) << c.opcode;
  EXPECT_EQ(StoredValues(effect), before);
  EXPECT_EQ(effect.DispatchText(effGetProgramName), "-");
}

TEST(VstDispatcher, OpenAsksTheHostOnce)
{
  RecordingHost::Get().SetIdentity("Test DAW", 815);
  VstHostedEffect effect = VstPluginModule::Deliverable().Create();
  // Creating the instance must not yet call the host; the questions wait for effOpen.
  EXPECT_TRUE(RecordingHost::Get().CallsOf(effect.Record()).empty());
  EXPECT_EQ(effect.Dispatch(effOpen), 0);
  EXPECT_EQ(effect.Dispatch(effOpen), 0);
  const std::vector<VstHostCall> calls = RecordingHost::Get().CallsOf(effect.Record());
  // Two calls after two effOpen, so the second one asks nothing. The name comes first because its
  // answer decides whether the version is asked for, as the next test shows.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].opcode, audioMasterGetProductString);
  EXPECT_EQ(calls[1].opcode, audioMasterGetVendorVersion);
  // The recording host outlives this test, so its identity is set back for those that follow.
  RecordingHost::Get().SetIdentity("Orvek Test Host", 4711);
}

TEST(VstDispatcher, HostWithoutProductStringIsNotAskedForItsVersion)
{
  RecordingHost::Get().SetIdentity("", 815);
  VstHostedEffect effect = VstPluginModule::Deliverable().CreateOpen();
  const std::vector<VstHostCall> calls = RecordingHost::Get().CallsOf(effect.Record());
  // With an empty name the plug-in stops after the first question, and the version 815 is not
  // requested.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].opcode, audioMasterGetProductString);
  RecordingHost::Get().SetIdentity("Orvek Test Host", 4711);
}

TEST(VstDispatcher, MidiIsHandedBackDuringTheCall)
{
  VstHostedEffect effect = NewEffect();
  VstMidiEvent noteOn{};
  noteOn.type = kVstMidiType;
  noteOn.byteSize = sizeof noteOn;
  noteOn.deltaFrames = 17;
  noteOn.midiData[0] = static_cast<char>(0x90);
  noteOn.midiData[1] = 60;
  noteOn.midiData[2] = 100;
  VstMidiEvent noteOff = noteOn;
  noteOff.deltaFrames = 99;
  noteOff.midiData[0] = static_cast<char>(0x80);
  char dump[] = {static_cast<char>(0xF0), 0x7E, static_cast<char>(0xF7)};
  // Goes between the two notes below: it has to be skipped without ending the walk through the
  // list.
  VstMidiSysexEvent sysex{};
  sysex.type = kVstSysExType;
  sysex.byteSize = sizeof sysex;
  sysex.dumpBytes = sizeof dump;
  sysex.sysexDump = dump;

  // A list of three: the host allocates room for every pointer.
  struct {
    VstEvents head;
    // VstEvents declares room for two pointers, and a longer list runs on past its end. This
    // member supplies the third place; the ASSERT below makes sure that no padding lies between.
    VstEvent* more[1];
  } list{};
  list.head.numEvents = 3;
  list.head.events[0] = reinterpret_cast<VstEvent*>(&noteOn);
  list.head.events[1] = reinterpret_cast<VstEvent*>(&sysex);
  list.more[0] = reinterpret_cast<VstEvent*>(&noteOff);
  ASSERT_EQ(reinterpret_cast<char*>(&list.more[0]), reinterpret_cast<char*>(&list.head.events[2]));

  EXPECT_EQ(effect.Dispatch(effProcessEvents, 0, 0, &list.head), 1);
  const std::vector<VstHostCall> calls = RecordingHost::Get().CallsOf(effect.Record(), audioMasterProcessEvents);
  // Two calls for three events: the sysex message is not sent back.
  ASSERT_EQ(calls.size(), 2u);
  const VstMidiEvent* sent[] = {&noteOn, &noteOff};
  for (size_t i = 0; i < calls.size(); ++i) {
    // The events have to go out before effProcessEvents returns, each in a list of its own, with
    // the frame offset and the three MIDI bytes unchanged.
    EXPECT_TRUE(calls[i].duringDispatch);
    ASSERT_EQ(calls[i].midiEvents.size(), 1u);
    const VstMidiEvent& back = calls[i].midiEvents[0];
    EXPECT_EQ(back.type, kVstMidiType);
    EXPECT_EQ(back.deltaFrames, sent[i]->deltaFrames);
    EXPECT_EQ(std::memcmp(back.midiData, sent[i]->midiData, 3), 0);
  }
  VstEvents empty{};
  EXPECT_EQ(effect.Dispatch(effProcessEvents, 0, 0, &empty), 1);
  // An empty list is accepted but makes no call, so the count is still 2.
  EXPECT_EQ(RecordingHost::Get().CallsOf(effect.Record(), audioMasterProcessEvents).size(), 2u);
}

TEST(VstDispatcher, EditorRectangle)
{
  VstHostedEffect effect = NewEffect();
  ERect* rect = nullptr;
  ASSERT_EQ(effect.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->right - rect->left, 805);
  EXPECT_EQ(rect->bottom - rect->top, 198);
  // Closing succeeds even though no window was opened.
  EXPECT_EQ(effect.Dispatch(effEditClose), 1);
}

TEST(VstDispatcher, SpeakerArrangementsOfTheInstance)
{
  VstHostedEffect effect = NewEffect();
  VstSpeakerArrangement* input = nullptr;
  VstSpeakerArrangement* output = nullptr;
  // Two pointers come back from one call: the address of input travels in the value argument, that
  // of output in the pointer argument.
  EXPECT_EQ(effect.Dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&input), &output), 1);
  ASSERT_NE(input, nullptr);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(input->numChannels, 2);
  EXPECT_EQ(input->type, kSpeakerArrStereo);
  EXPECT_EQ(output->numChannels, 2);
  EXPECT_EQ(output->type, kSpeakerArrStereo);
}

TEST(VstDispatcher, MonoInputArrangementDisconnectsChannelOne)
{
  constexpr int kFrames = 512;
  // Two instances run side by side. The one told to use a mono input must sound exactly like one
  // that stays stereo and is fed silence on channel 1.
  VstHostedEffect mono = NewEffect();
  VstHostedEffect stereo = NewEffect();
  VstSpeakerArrangement in = Arrangement(kSpeakerArrMono, 1);
  VstSpeakerArrangement out = Arrangement(kSpeakerArrStereo, 2);
  EXPECT_EQ(mono.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&in), &out), 1);

  StereoBuffer<float> input = Signal<float>(kFrames);
  StereoBuffer<float> silentRight = input;
  std::fill(silentRight[1].begin(), silentRight[1].end(), 0.f);
  StereoBuffer<float> monoOut(kFrames), stereoOut(kFrames);
  // The mono instance is still handed a signal on channel 1, so equal output shows that it does
  // not use that buffer.
  mono.ProcessReplacing(input.Ptrs(), monoOut.Ptrs(), kFrames);
  stereo.ProcessReplacing(silentRight.Ptrs(), stereoOut.Ptrs(), kFrames);
  // Channel 1 is processed from silence, channel 0 as usual.
  EXPECT_EQ(monoOut[0], stereoOut[0]);
  EXPECT_EQ(monoOut[1], stereoOut[1]);

  // Stereo again: channel 1 reads the host's buffer once more, as in an instance that
  // always had it connected and heard the same history.
  in = Arrangement(kSpeakerArrStereo, 2);
  EXPECT_EQ(mono.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&in), &out), 1);
  mono.ProcessReplacing(input.Ptrs(), monoOut.Ptrs(), kFrames);
  stereo.ProcessReplacing(input.Ptrs(), stereoOut.Ptrs(), kFrames);
  EXPECT_EQ(monoOut[1], stereoOut[1]);
  EXPECT_EQ(monoOut[0], stereoOut[0]);
}

TEST(VstDispatcher, OutputArrangementWithFewerChannelsLeavesTheRestAlone)
{
  constexpr int kFrames = 256;
  VstHostedEffect effect = NewEffect();
  VstSpeakerArrangement out = Arrangement(kSpeakerArrMono, 1);
  // The 0 is a missing input arrangement; the output arrangement has to be taken all the same.
  EXPECT_EQ(effect.Dispatch(effSetSpeakerArrangement, 0, 0, &out), 1);
  StereoBuffer<float> input = Signal<float>(kFrames);
  // 7 marks samples that were not written. Channel 1 has to keep it in all 256 frames, so a
  // disconnected output is neither filled nor cleared.
  StereoBuffer<float> output(kFrames, 7.f);
  effect.ProcessReplacing(input.Ptrs(), output.Ptrs(), kFrames);
  EXPECT_NE(output[0][100], 7.f);
  EXPECT_EQ(output[1], std::vector<float>(kFrames, 7.f));
}

TEST(VstDispatcher, SampleRateReachesTheFilters)
{
  constexpr int kFrames = 512;
  const StereoBuffer<float> input = Signal<float>(kFrames);
  // Renders one block in a new instance and returns its channel 0. The sound is shaped before the
  // rate is sent, so the rate has to reach filters that are already set up. With set false no rate
  // is sent at all.
  auto render = [&](float sampleRate, bool set) {
    VstHostedEffect effect = NewEffect();
    ShapeTheSound(effect);
    if (set) effect.Dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    StereoBuffer<float> in = input, out(kFrames);
    effect.ProcessReplacing(in.Ptrs(), out.Ptrs(), kFrames);
    return out[0];
  };
  const std::vector<float> unset = render(0.f, false);
  // An instance starts out at 44100 Hz, so sending that rate must leave the samples exactly as
  // they were.
  EXPECT_EQ(render(44100.f, true), unset);
  EXPECT_NE(render(96000.f, true), unset);
  // Rates that are no rate change nothing.
  for (float bad : {0.f, -48000.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_EQ(render(bad, true), unset) << bad;
}
