/*
 * Runs the process wrapper against a fake host to check how it joins a plug-in to host controls,
 * audio buffers and an editor view. The fixture registers host routines first, and Make then
 * builds a process, sets it up and initialises it. What the plug-in tells the host lands in
 * Recorder, and what the process asks of the plug-in is read from the lists and counters of
 * TestRtasPlug. The view tests add a process group, where the creator of the inner view is looked
 * up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/iplug/rtas/IPlugDigiView.h"
#include "platform/iplug/rtas/IPlugProcessRTAS.h"
#include "platform/rtassdk/CEffectGroup.h"
#include "platform/rtassdk/CPluginControl_List.h"
#include "tests/rtas/iplug/TestRtasPlug.h"
#include "tests/rtas/sdk/FakeHostResolver.h"

namespace {
constexpr OSType kID = RtasFourCC("TEST");
// Identifier of the first parameter's control; the next parameters count up from it.
constexpr OSType kParamIDBase = 0x206C6420;

// The fake host's maximum block. The routines are plain functions that cannot reach the fixture,
// so their values live at file scope, and the fixture sets this one back to 64 for each test.
int32_t gQuantum = 64;
int32_t Gestalt(uint32_t, int32_t* answer)
{
  *answer = 1;
  return 0;
}
int32_t Quantum() { return gQuantum; }
int gMidiReleases = 0;
// Starts as a non-null marker, so a null found here later must have come from a release.
void* gMidiClient = reinterpret_cast<void*>(1);
void ReleaseMidi(void* client)
{
  ++gMidiReleases;
  gMidiClient = client;
}

// Takes the host's side of parameter edits. The callbacks are plain function pointers, so each one
// gets the recorder back through its context argument; the recorder must therefore outlive any
// process that can still call it.
struct Recorder {
  std::vector<std::pair<int32_t, double>> changes;
  std::vector<int32_t> touches;
  std::vector<int32_t> releases;
  static void Change(void* c, int32_t i, double v) { static_cast<Recorder*>(c)->changes.emplace_back(i, v); }
  static void Touch(void* c, int32_t i) { static_cast<Recorder*>(c)->touches.push_back(i); }
  static void Release(void* c, int32_t i) { static_cast<Recorder*>(c)->releases.push_back(i); }
  RtasHostCallbacks Callbacks() { return {this, &Change, &Touch, &Release}; }
};

class IPlugProcessTest : public ::testing::Test {
protected:
  IPlugProcessTest()
  {
    // The routines have to be in place before a process is made, because it takes its block size
    // from them.
    host.AddRoutine(RTAS_DAE_LIBRARY, RTAS_DAE_FIC_GESTALT, reinterpret_cast<void*>(&Gestalt));
    host.AddRoutine(RTAS_DAE_LIBRARY, RTAS_DAE_MAX_QUANTUM, reinterpret_cast<void*>(&Quantum));
    host.AddRoutine(RTAS_DAE_LIBRARY, RTAS_DAE_RELEASE_DIRECT_MIDI, reinterpret_cast<void*>(&ReleaseMidi));
    gQuantum = 64;
  }
  // The processes are locals of the test bodies and are gone by now, so a plug-in still counted
  // here has leaked.
  ~IPlugProcessTest() override { EXPECT_EQ(TestRtasPlug::sLive, 0); }

  // The order matters: the kind is chosen before the process asks for its plug-in, and the channel
  // counts and sample rate are given before EffectInit, which makes the controls and leaves the
  // plug-in reset once.
  std::unique_ptr<IPlugProcessRTAS> Make(InstanceKind kind, int channels = 2, int sampleRate = 48000)
  {
    SetNextInstanceKind(kind);
    auto process = std::make_unique<IPlugProcessRTAS>(kID);
    const RtasHostCallbacks callbacks = recorder.Callbacks();
    process->SetUpForHost(channels, channels, sampleRate, &callbacks);
    process->EffectInit();
    return process;
  }
  // Needs a process that has a plug-in; for kNone the pointer is null.
  static TestRtasPlug& Plug(const IPlugProcessRTAS& p) { return *static_cast<TestRtasPlug*>(p.GetPlug()); }

  FakeHostResolver host;
  Recorder recorder;
};

TEST_F(IPlugProcessTest, ConstructionSetsTheBlockSizeToTheHostsMaximumBlock)
{
  // Differs from the fixture's 64, so the result shows that the host was asked.
  gQuantum = 96;
  auto process = Make(InstanceKind::kPlug);
  EXPECT_EQ(process->GetMaximumBlock(), 96);
  EXPECT_EQ(process->GetPlug()->GetBlockSize(), 96);
  EXPECT_EQ(process->GetPlug()->GetProcess(), static_cast<ProcessInterface*>(process.get()));
}

TEST_F(IPlugProcessTest, EffectInitMakesTheBypassAndOneControlPerParameter)
{
  auto process = Make(InstanceKind::kPlug, 2, 96000);
  // The bypass and three parameters. Control numbers start at 1, so parameter 0 is control 2.
  ASSERT_EQ(process->NumControls(), 4);
  EXPECT_EQ(process->GetMasterBypassControlIndex(), 1);
  const CPluginControl* bypass = process->GetControl(1);
  EXPECT_EQ(bypass->GetID(), RtasFourCC("bypa"));
  // One string holds the full name and three shorter forms, separated by line breaks.
  EXPECT_EQ(bypass->GetName(), "Master Bypass\nMastrByp\nMByp\nByp");
  EXPECT_EQ(bypass->Kind(), kRtasControlOnOff);
  EXPECT_EQ(bypass->GetValue(), 0.0);

  const CPluginControl* gain = process->GetControl(2);
  EXPECT_EQ(gain->GetID(), kParamIDBase);
  EXPECT_EQ(gain->GetName(), "Gain");
  EXPECT_EQ(gain->Kind(), kRtasControlLinear);
  EXPECT_EQ(gain->GetMin(), -12.0);
  EXPECT_EQ(gain->GetMax(), 12.0);
  EXPECT_EQ(gain->GetStep(), 0.01);
  EXPECT_EQ(gain->GetDefault(), 0.0);

  const CPluginControl* sw = process->GetControl(3);
  EXPECT_EQ(sw->GetID(), kParamIDBase + 1);
  EXPECT_EQ(sw->Kind(), kRtasControlList);
  ASSERT_EQ(sw->NumTexts(), 2);
  EXPECT_EQ(sw->GetText(0), "off");
  EXPECT_EQ(sw->GetText(1), "on");

  const CPluginControl* freq = process->GetControl(4);
  EXPECT_EQ(freq->GetID(), kParamIDBase + 2);
  EXPECT_EQ(freq->GetDefault(), 1000.0) << "the control is linear in the parameter's unit, not shaped";

  for (int32_t c = 1; c <= 4; ++c) EXPECT_EQ(process->IsControlAutomatable(c), 1) << c;
  EXPECT_EQ(process->IsControlAutomatable(5), 0);
  EXPECT_EQ(process->GetPlug()->GetSampleRate(), 96000.0);
  EXPECT_EQ(Plug(*process).resets, 1);
}

TEST_F(IPlugProcessTest, ChannelsBeyondTheTypesCountAreDisconnected)
{
  auto mono = Make(InstanceKind::kPlug, 1);
  EXPECT_TRUE(mono->GetPlug()->IsInChannelConnected(0));
  EXPECT_FALSE(mono->GetPlug()->IsInChannelConnected(1));
  EXPECT_TRUE(mono->GetPlug()->IsOutChannelConnected(0));
  EXPECT_FALSE(mono->GetPlug()->IsOutChannelConnected(1));
  auto stereo = Make(InstanceKind::kPlug, 2);
  EXPECT_TRUE(stereo->GetPlug()->IsInChannelConnected(1));
  EXPECT_TRUE(stereo->GetPlug()->IsOutChannelConnected(1));
}

TEST_F(IPlugProcessTest, HostControlChangesReachTheirParameterButBypassDoesNot)
{
  auto process = Make(InstanceKind::kPlug);
  TestRtasPlug& plug = Plug(*process);
  // Setup may have applied values already; from here on the list shows host changes alone.
  plug.applied.clear();

  process->SetControlValueFromHost(1, 1.0);
  EXPECT_TRUE(plug.applied.empty());
  EXPECT_TRUE(process->IsBypassed());

  process->SetControlValueFromHost(2, 3.5);
  EXPECT_EQ(plug.GetParam(TestRtasPlug::kGain)->Value(), 3.5);
  process->SetControlValueFromHost(3, 1.0);
  EXPECT_EQ(plug.GetParam(TestRtasPlug::kSwitch)->Value(), 1.0);
  // 50000 is above the parameter's maximum of 20000, so it is limited on the way in.
  process->SetControlValueFromHost(4, 50000.0);
  EXPECT_EQ(plug.GetParam(TestRtasPlug::kFreq)->Value(), 20000.0);
  EXPECT_EQ(plug.applied, (std::vector<int>{0, 1, 2}));

  EXPECT_FALSE(process->SetControlValueFromHost(5, 1.0));
  // Neither control exists. Subtracting 2 would give the parameter indices -2 and 97, so both
  // calls must be ignored.
  process->UpdateControlValueInAlgorithm(0);
  process->UpdateControlValueInAlgorithm(99);
  EXPECT_EQ(plug.applied.size(), 3u);
}

TEST_F(IPlugProcessTest, EditorEditsReachTheHostControlOfTheParameter)
{
  auto process = Make(InstanceKind::kPlug);
  TestRtasPlug& plug = Plug(*process);
  plug.BeginInformHostOfParamChange(TestRtasPlug::kGain);
  // The editor passes a position from 0 to 1, while the host gets the parameter's own unit: -12 +
  // 0.75 * 24 = 6.
  plug.SetParameterFromGUI(TestRtasPlug::kGain, 0.75);
  plug.EndInformHostOfParamChange(TestRtasPlug::kGain);
  plug.SetParameterFromGUI(TestRtasPlug::kSwitch, 1.0);
  // There is no parameter 7, so no touch may reach the host.
  plug.BeginInformHostOfParamChange(7);
  EXPECT_EQ(recorder.touches, std::vector<int32_t>{2});
  EXPECT_EQ(recorder.releases, std::vector<int32_t>{2});
  ASSERT_EQ(recorder.changes.size(), 2u);
  EXPECT_EQ(recorder.changes[0], std::make_pair(2, 6.0));
  EXPECT_EQ(recorder.changes[1], std::make_pair(3, 1.0));
  EXPECT_EQ(process->GetControl(2)->GetValue(), 6.0);
}

TEST_F(IPlugProcessTest, ControlUnderMouseIsTheRecordedParameterOnce)
{
  auto process = Make(InstanceKind::kPlug);
  EXPECT_EQ(process->GetControlUnderMouse(), 0);
  // The frequency is parameter 2 and so control 4. Asking for it uses up the record, which is why
  // the second query gives 0.
  process->GetPlug()->RecordParamUnderMouse(TestRtasPlug::kFreq);
  EXPECT_EQ(process->GetControlUnderMouse(), 4);
  EXPECT_EQ(process->GetControlUnderMouse(), 0);
}

// Each channel rises steadily and the second has twice the values of the first, so a swapped
// channel or a misplaced slice shows up. The first samples are 0.001 and 0.002.
std::vector<std::vector<float>> Ramp(int channels, int frames)
{
  std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i) in[c][i] = 0.001f * static_cast<float>(i + 1) * static_cast<float>(c + 1);
  return in;
}

// Only bare channel pointers are passed on, so every channel of both buffers must already hold at
// least the given number of frames.
void Render(IPlugProcessRTAS& process, const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
            int frames)
{
  std::vector<const float*> ip;
  std::vector<float*> op;
  for (auto& ch : in) ip.push_back(ch.data());
  for (auto& ch : out) op.push_back(ch.data());
  process.RenderAudio(ip.data(), op.data(), frames);
}

TEST_F(IPlugProcessTest, RenderLongerThanTheMaximumBlockRunsInSlices)
{
  auto process = Make(InstanceKind::kPlug);
  const auto in = Ramp(2, 150);
  auto out = Ramp(2, 150);
  // The doubled ramp reaches 0.6 at most, so any 9 left over marks a sample that was not written.
  for (auto& ch : out) std::fill(ch.begin(), ch.end(), 9.0f);
  Render(*process, in, out, 150);
  // With a maximum of 64, 150 frames split into 64 + 64 + 22. Doubling a float is exact, so the
  // samples can be compared without a tolerance, across the slice borders too.
  EXPECT_EQ(Plug(*process).blockSizes, (std::vector<int>{64, 64, 22}));
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < 150; ++i) ASSERT_EQ(out[c][i], 2.0f * in[c][i]) << c << " " << i;
}

TEST_F(IPlugProcessTest, MasterBypassCopiesInputWithoutProcessing)
{
  auto process = Make(InstanceKind::kPlug);
  process->SetControlValueFromHost(1, 1.0);
  const auto in = Ramp(2, 40);
  auto out = Ramp(2, 40);
  for (auto& ch : out) std::fill(ch.begin(), ch.end(), 9.0f);
  Render(*process, in, out, 40);
  EXPECT_TRUE(Plug(*process).blockSizes.empty());
  EXPECT_EQ(out, in);
  // Switching the bypass off has to bring processing back on the same process.
  process->SetControlValueFromHost(1, 0.0);
  Render(*process, in, out, 40);
  EXPECT_EQ(Plug(*process).blockSizes, std::vector<int>{40});
}

TEST_F(IPlugProcessTest, MonoRenderUsesOneHostChannel)
{
  // The test plug-in reads and writes two channels whatever the host connects, so the process has
  // to provide buffers for the second one itself.
  auto process = Make(InstanceKind::kPlug, 1);
  const auto in = Ramp(1, 10);
  auto out = Ramp(1, 10);
  Render(*process, in, out, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[0][i], 2.0f * in[0][i]);
}

TEST_F(IPlugProcessTest, ProcessWithoutPlugInRendersSilenceAndRefusesRequests)
{
  auto process = Make(InstanceKind::kNone);
  EXPECT_EQ(process->GetPlug(), nullptr);
  EXPECT_EQ(process->NumControls(), 0);
  const auto in = Ramp(2, 20);
  // The output starts as a ramp without zeros, so the silence must have been written by the call.
  auto out = Ramp(2, 20);
  Render(*process, in, out, 20);
  for (const auto& ch : out)
    for (float v : ch) EXPECT_EQ(v, 0.0f);
  process->UpdateControlValueInAlgorithm(2);
  EXPECT_EQ(process->IsControlAutomatable(1), 0);
  EXPECT_EQ(process->GetControlUnderMouse(), 0);
  EXPECT_EQ(process->GetNumChunks(), 0);
  uint8_t record[200] = {};
  int32_t size = 0;
  OSType id = 0;
  uint8_t equal = 7;
  EXPECT_EQ(process->GetChunkID(1, &id), kRtasChunkRangeErr);
  EXPECT_EQ(process->GetChunkSize(kID, &size), kRtasChunkRangeErr);
  EXPECT_EQ(process->GetChunk(kID, record), kRtasChunkRangeErr);
  EXPECT_EQ(process->SetChunk(kID, record), kRtasChunkRangeErr);
  EXPECT_EQ(process->CompareChunk(kID, record, &equal), kRtasChunkRangeErr);
  EXPECT_EQ(process->CreateCustomPlugInView(), nullptr);
  // The address is made up. With no plug-in there is no editor to receive it, and the call just
  // has to return.
  process->SetViewPort(reinterpret_cast<void*>(0x1234));
}

TEST_F(IPlugProcessTest, DestructionDeletesThePlugInAndReleasesTheMidiClient)
{
  auto process = Make(InstanceKind::kPlug);
  EXPECT_EQ(TestRtasPlug::sLive, 1);
  // Processes of earlier tests were counted too, so the count starts again right before the
  // destruction.
  gMidiReleases = 0;
  process.reset();
  EXPECT_EQ(TestRtasPlug::sLive, 0);
  EXPECT_EQ(gMidiReleases, 1);
  EXPECT_EQ(gMidiClient, nullptr) << "this plug-in never registers a direct-MIDI client";
}

TEST_F(IPlugProcessTest, TwoProcessesHoldIndependentObjects)
{
  auto a = Make(InstanceKind::kPlug);
  auto b = Make(InstanceKind::kPlug);
  EXPECT_NE(a->GetPlug(), b->GetPlug());
  a->SetControlValueFromHost(2, 5.0);
  EXPECT_EQ(a->GetPlug()->GetParam(0)->Value(), 5.0);
  EXPECT_EQ(b->GetPlug()->GetParam(0)->Value(), 0.0);
}

// Registers no effect types; the tests use the group just to hold view creators.
class TestViewGroup : public CEffectGroup {
public:
  void RegisterEffectTypes() override {}
};

CPlugInView* MakeDigiView() { return new IPlugDigiView; }

class IPlugProcessViewTest : public IPlugProcessTest {
protected:
  IPlugProcessViewTest() { SetProcessGroup(&group); }
  // The process group is shared by all tests, so it is cleared before the member it points to is
  // destroyed.
  ~IPlugProcessViewTest() override { SetProcessGroup(nullptr); }
  TestViewGroup group;
};

TEST_F(IPlugProcessViewTest, ViewIsAContainerOfTheEditorsSizeHoldingTheDigiView)
{
  group.RegisterCustomViewCreator(IPlugDigiView::kCreatorName, MakeDigiView);
  auto process = Make(InstanceKind::kPlugWithEditor);
  // The caller owns the returned container, and the container owns the view inside it.
  std::unique_ptr<CPlugInView> container(process->CreateCustomPlugInView());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetRect().Width(), 805);
  EXPECT_EQ(container->GetRect().Height(), 198);
  ASSERT_EQ(container->NumChildren(), 1);
  auto* view = dynamic_cast<IPlugDigiView*>(container->GetChild(0));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(process->GetCustomUI(), nullptr);
  EXPECT_EQ(view->GetEditor(), process->GetCustomUI());
  EXPECT_EQ(view->GetRect().Width(), 805);

  container->Draw(container->GetRect());
  EXPECT_EQ(process->GetCustomUI()->DrawCount(), 1);
  // The cast holds because kPlugWithEditor attaches a RecordingGraphics.
  auto& graphics = static_cast<RecordingGraphics&>(*process->GetPlug()->GetGUI());
  int parentWindow = 0;
  // A non-null port opens the editor window inside that parent, and a null one closes it.
  process->SetViewPort(&parentWindow);
  EXPECT_EQ(graphics.lastParent, &parentWindow);
  EXPECT_TRUE(process->GetCustomUI()->IsOpen());
  process->SetViewPort(nullptr);
  EXPECT_FALSE(process->GetCustomUI()->IsOpen());
  EXPECT_EQ(graphics.closes, 1);

  IPlugCustomUI* wrapper = process->GetCustomUI();
  std::unique_ptr<CPlugInView> again(process->CreateCustomPlugInView());
  EXPECT_EQ(process->GetCustomUI(), wrapper) << "the wrapper is made the first time only";
}

TEST_F(IPlugProcessViewTest, DestroyingTheProcessClosesAnOpenEditorWindowFirst)
{
  group.RegisterCustomViewCreator(IPlugDigiView::kCreatorName, MakeDigiView);
  auto process = Make(InstanceKind::kPlugWithEditor);
  std::unique_ptr<CPlugInView> container(process->CreateCustomPlugInView());
  int parentWindow = 0;
  process->SetViewPort(&parentWindow);
  auto& graphics = static_cast<RecordingGraphics&>(*process->GetPlug()->GetGUI());
  ASSERT_TRUE(graphics.open);
  process->SetViewPort(&parentWindow);
  EXPECT_EQ(graphics.closes, 1) << "showing the editor again closes the earlier window";
  // The container is destroyed after the process here, the reverse of the other view tests. The
  // graphics reference must not be used from this point on, because its plug-in is gone; the live
  // count is checked instead.
  process.reset();
  EXPECT_EQ(TestRtasPlug::sLive, 0);
}

TEST_F(IPlugProcessViewTest, WithoutTheCreatorTheContainerComesEmpty)
{
  auto process = Make(InstanceKind::kPlugWithEditor);
  // The inner view is made by a creator found under its name. None is registered here, and the
  // container has to come all the same.
  std::unique_ptr<CPlugInView> container(process->CreateCustomPlugInView());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->NumChildren(), 0);
}

TEST_F(IPlugProcessViewTest, WithoutAnEditorThereIsNoView)
{
  group.RegisterCustomViewCreator(IPlugDigiView::kCreatorName, MakeDigiView);
  // The creator is registered, so the missing editor is the sole reason for the null view.
  auto process = Make(InstanceKind::kPlug);
  EXPECT_EQ(process->CreateCustomPlugInView(), nullptr);
}
} // namespace
