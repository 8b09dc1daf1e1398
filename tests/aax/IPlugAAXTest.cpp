// The framework's AAX layer in this process, with a probe plug-in that records what the
// layer hands it, driven by the test host.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

#include "platform/aaxsdk/AAX_CString.h"
#include "platform/aaxsdk/AAX_ICollection.h"
#include "platform/aaxsdk/AAX_StemFormats.h"
#include "platform/igraphics/IControl.h"
#include "platform/igraphics/IGraphicsHeadless.h"
#include "platform/igraphics/IGraphicsWin.h"
#include "platform/iplug/aax/AAX_CEffectGUI_IPLUG.h"
#include "platform/iplug/aax/AAX_IPlugEffectDescription.h"
#include "platform/iplug/aax/IPlugAAX.h"
#include "tests/hosts/aax/AAXHostInstance.h"

using aaxhost::AAXHostInstance;
using aaxhost::HostRequest;
using Channels = std::vector<std::vector<float>>;

namespace {
constexpr int kEditorW = 120;
constexpr int kEditorH = 40;

// Three parameters (a shaped frequency, a switch, a gain) and an editor with one control on
// the frequency; doubles its input and records every call of the layer.
class ProbePlug final : public IPlugAAX {
public:
  // The name, channel pairs, version and four-character codes repeat those in kProbeIdentity,
  // which describes the same plug-in to the collection, so a change to one belongs in both.
  ProbePlug()
    : IPlugAAX(IPlugInstanceInfo{}, 3, "1-1 2-2", 1, "Probe", "", "Maker", 0x10000, MakeFourCC("PRBE"),
               MakeFourCC("MAKR"), 0, false, false, false, 0)
  {
    GetParam(0)->InitDouble("Freq", 100.0, 20.0, 2000.0, 0.01, "Hz", "", 2.0);
    GetParam(1)->InitBool("Switch", false);
    GetParam(2)->InitDouble("Gain", 0.0, -12.0, 12.0, 0.01, "dB");
    auto* graphics = new IGraphicsWin(this, kEditorW, kEditorH);
    // The gesture tests press at (20, 20), the middle of this rectangle, so it has to stay under
    // that point. The last argument ties the control to parameter 0, which the host knows as "1".
    graphics->AttachControl(new IControl(this, IRECT(10, 10, 30, 30), 0));
    AttachGraphics(graphics);
  }

  void ResetForSampleRate() override { resets.push_back(GetSampleRate()); }
  void ApplyParameterChange(int idx) override { applied.push_back(idx); }
  // Writes both channels whatever the connection state, so the layer has to hand over two valid
  // input and output buffers even when the host's format is mono. The factor of 2 tells processed
  // audio (0.25 becomes 0.5) from a bypass copy (0.25 stays 0.25).
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override
  {
    ++blocks;
    maxFrames = std::max(maxFrames, nFrames);
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < nFrames; ++i) outputs[c][i] = 2.0 * inputs[c][i];
  }

  std::vector<double> resets;
  // Indices in the order the layer applied them. Tests compare the whole vector, so a repeated or
  // extra call fails as surely as a missing one.
  std::vector<int> applied;
  int blocks = 0;
  int maxFrames = 0;
};

AAX_IEffectParameters* CreateProbe() { return static_cast<AAX_CIPlugParameters*>(new ProbePlug); }

// One type ID per entry of the "1-1 2-2" channel list, in the same order: mono first, then stereo.
constexpr std::array<AAX_CTypeID, 2> kNative = {AAX_FourCharCode("PRN1"), AAX_FourCharCode("PRN2")};
constexpr std::array<AAX_CTypeID, 2> kSuite = {AAX_FourCharCode("PRA1"), AAX_FourCharCode("PRA2")};

constexpr AAX_IPlugEffectIdentity kProbeIdentity = {
  .displayNames = "Probe",
  .channelIO = "1-1 2-2",
  .mfrNames = "Maker",
  .effectID = "com.maker.probe",
  .inputMIDINodeName = "Probe Midi",
  .category = AAX_ePlugInCategory_EQ,
  .mfrID = AAX_FourCharCode("MAKR"),
  .productID = AAX_FourCharCode("PRBE"),
  .nativeTypeIDs = kNative,
  .audioSuiteTypeIDs = kSuite,
  .latency = 0,
  .doesMIDI = false,
  .packageVersion = 0x10000,
  .createEffectParameters = &CreateProbe,
  .createEffectGUI = &AAX_CEffectGUI_IPLUG::Create,
};

class IPlugAAXLayer : public ::testing::Test {
protected:
  void SetUp() override
  {
    // These assertions are fatal because a failure in SetUp keeps the test body from running, and
    // Make dereferences effect without a check.
    ASSERT_EQ(AAX_IPlugDescribeEffect(&collection, kProbeIdentity), AAX_SUCCESS);
    effect = collection.Effect("com.maker.probe");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->Components().size(), 2u);
  }
  std::unique_ptr<AAXHostInstance> Make(AAXHostInstance::Options options = {})
  {
    // Component 1 is the stereo one, so a test starts with two channels unless it changes the stem
    // formats.
    auto instance = std::make_unique<AAXHostInstance>(*effect, *effect->Components()[1], options);
    EXPECT_TRUE(instance->Valid());
    return instance;
  }
  static ProbePlug& Probe(AAXHostInstance& instance)
  {
    auto* probe = dynamic_cast<ProbePlug*>(instance.Effect());
    EXPECT_NE(probe, nullptr);
    return *probe;
  }

  aaxhost::RecordingCollection collection;
  const aaxhost::RecordingEffect* effect = nullptr;
};
} // namespace

TEST_F(IPlugAAXLayer, InitialisationTakesTheHostRateAndResetsOnce)
{
  AAXHostInstance::Options options;
  options.sampleRate = 96000.0;
  auto instance = Make(options);
  ProbePlug& probe = Probe(*instance);
  EXPECT_EQ(instance->InitializeResult(), AAX_SUCCESS);
  // A single entry of 96000 shows two things: the layer stored the host's rate before it reset the
  // core, and it reset the core once.
  EXPECT_EQ(probe.resets, std::vector<double>{96000.0});
  EXPECT_TRUE(probe.applied.empty());
  EXPECT_STREQ(probe.GetHostName(), "ProTools");
  EXPECT_EQ(probe.GetBlockSize(), 1024);
  // Host IDs are one-based decimal text: index 0 is "1" and "3" is index 2. With three parameters,
  // index 3 has no ID and "4" has no index. The master bypass has an ID of its own but no index in
  // the core, so it gives -1 too.
  EXPECT_STREQ(probe.ParamIDForHost(0), "1");
  EXPECT_STREQ(probe.ParamIDForHost(2), "3");
  EXPECT_STREQ(probe.ParamIDForHost(3), "");
  EXPECT_EQ(probe.ParamIndexFromID("3"), 2);
  EXPECT_EQ(probe.ParamIndexFromID("MasterBypassID"), -1);
  EXPECT_EQ(probe.ParamIndexFromID("4"), -1);
}

TEST_F(IPlugAAXLayer, HostParametersFollowTheFrameworkParameters)
{
  auto instance = Make();
  EXPECT_EQ(instance->ParamName("1"), "Freq");
  EXPECT_EQ(instance->ParamValueString("1"), "100.00Hz");
  EXPECT_EQ(instance->ParamValueString("2"), "off");
  EXPECT_EQ(instance->ParamValueString("3"), "0.00dB");
  const IParam& freq = *Probe(*instance).GetParam(0);
  EXPECT_DOUBLE_EQ(instance->ParamNormalized("1"), freq.GetNormalized());
  AAX_CString text;
  // Asks for the text of a value that isn't stored. The expected text comes from the parameter's
  // own curve, so the test needn't know what the shape of 2.0 makes of 0.5.
  ASSERT_EQ(instance->Effect()->GetParameterStringFromValue("1", 0.5, &text, 0), AAX_SUCCESS);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.2fHz", freq.GetNonNormalized(0.5));
  EXPECT_EQ(text.Str(), expected);
}

TEST_F(IPlugAAXLayer, UpdateAppliesOnlyParametersOfTheCore)
{
  auto instance = Make();
  ProbePlug& probe = Probe(*instance);
  // ID "3" is index 2, and 0.25 of the range -12 to 12 is -12 + 0.25 * 24 = -6 dB.
  ASSERT_EQ(instance->Update("3", 0.25), AAX_SUCCESS);
  EXPECT_EQ(probe.applied, std::vector<int>{2});
  EXPECT_DOUBLE_EQ(probe.GetParam(2)->Value(), -6.0);
  // The editor shows the new value.
  EXPECT_DOUBLE_EQ(probe.GetGUI()->GetControl(0)->GetValue(), probe.GetParam(0)->GetNormalized());
  ASSERT_EQ(instance->Update("1", 1.0), AAX_SUCCESS);
  EXPECT_DOUBLE_EQ(probe.GetGUI()->GetControl(0)->GetValue(), 1.0);
  // The master bypass belongs to the layer: the update succeeds, yet the applied list still ends
  // with the index 0 of the update before.
  ASSERT_EQ(instance->Update("MasterBypassID", 1.0), AAX_SUCCESS);
  EXPECT_EQ(probe.applied, (std::vector<int>{2, 0}));
}

TEST_F(IPlugAAXLayer, MasterBypassSkipsProcessBlockAndCopiesExactly)
{
  auto instance = Make();
  ProbePlug& probe = Probe(*instance);
  Channels in = {{0.1f, -0.25f, 1e-30f, 0.3333333f}, {-1.f, 0.5f, 3.f, 0.f}};
  Channels out;
  instance->Render(in, out, 4);
  EXPECT_EQ(probe.blocks, 1);
  EXPECT_EQ(out[0][1], -0.5f);

  ASSERT_EQ(instance->Update("MasterBypassID", 1.0), AAX_SUCCESS);
  // A block count still at 1 shows that the output is the layer's own copy and that the core was
  // not called.
  instance->Render(in, out, 4, 9.f);
  EXPECT_EQ(probe.blocks, 1);
  EXPECT_EQ(out, in);

  ASSERT_EQ(instance->Update("MasterBypassID", 0.0), AAX_SUCCESS);
  instance->Render(in, out, 4);
  EXPECT_EQ(probe.blocks, 2);
}

TEST_F(IPlugAAXLayer, LongCallsReachTheCoreInBlocksOfAtMost1024)
{
  auto instance = Make();
  ProbePlug& probe = Probe(*instance);
  Channels in(2, std::vector<float>(3000, 0.25f));
  Channels out;
  // 3000 frames split into 1024 + 1024 + 952: three blocks, the largest of 1024, which is also
  // what GetBlockSize reports. Comparing the full length catches a gap at a seam, frame 1024 or
  // 2048.
  instance->Render(in, out, 3000);
  EXPECT_EQ(probe.blocks, 3);
  EXPECT_EQ(probe.maxFrames, 1024);
  for (const auto& channel : out) EXPECT_EQ(channel, std::vector<float>(3000, 0.5f));
}

TEST_F(IPlugAAXLayer, StemFormatsConnectChannels)
{
  auto instance = Make();
  ProbePlug& probe = Probe(*instance);
  // The instance is built from the stereo component and narrowed to one channel here. The probe
  // still writes two, so the second must land in a buffer the host doesn't see: out has one
  // channel, {1, 2} doubled to {2, 4}.
  instance->SetStemFormats(AAX_eStemFormat_Mono, AAX_eStemFormat_Mono);
  Channels in = {{1.f, 2.f}};
  Channels out;
  instance->Render(in, out, 2);
  EXPECT_TRUE(probe.IsInChannelConnected(0));
  EXPECT_FALSE(probe.IsInChannelConnected(1));
  EXPECT_FALSE(probe.IsOutChannelConnected(1));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (std::vector<float>{2.f, 4.f}));

  // A host format with no channels processes nothing it could write.
  instance->SetStemFormats(AAX_eStemFormat_None, AAX_eStemFormat_None);
  Channels none;
  instance->Render({}, none, 2);
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(probe.IsInChannelConnected(0));
}

TEST_F(IPlugAAXLayer, EditorChangesOnlyAskTheHost)
{
  AAXHostInstance::Options options;
  // With answers off, the host records a request and leaves it at that, which separates asking
  // from changing: the gain stays at 0 dB and nothing is applied.
  options.answerSetRequests = false;
  auto instance = Make(options);
  ProbePlug& probe = Probe(*instance);
  probe.SetParameterFromGUI(2, 0.75);
  ASSERT_EQ(instance->Requests().size(), 1u);
  EXPECT_EQ(instance->Requests()[0].kind, HostRequest::kSet);
  EXPECT_EQ(instance->Requests()[0].id, "3");
  EXPECT_EQ(instance->Requests()[0].value, 0.75);
  EXPECT_DOUBLE_EQ(probe.GetParam(2)->Value(), 0.0);
  EXPECT_TRUE(probe.applied.empty());

  // The host's answer stores and applies it.
  instance->SetAnswerSetRequests(true);
  // The same edit, now answered: -12 + 0.75 * 24 = 6 dB. The list keeps the earlier request, so it
  // now holds two.
  probe.SetParameterFromGUI(2, 0.75);
  EXPECT_DOUBLE_EQ(probe.GetParam(2)->Value(), 6.0);
  EXPECT_EQ(probe.applied, std::vector<int>{2});
  // Index 7 is past the three parameters, so no request is made and the count stays at 2.
  probe.SetParameterFromGUI(7, 0.5);
  EXPECT_EQ(instance->Requests().size(), 2u);
}

TEST_F(IPlugAAXLayer, WithoutAutomationTheEditorChangeAppliesAtOnce)
{
  AAXHostInstance::Options options;
  options.noAutomation = true;
  auto instance = Make(options);
  ProbePlug& probe = Probe(*instance);
  // Taken after Make, so changes counted during initialisation don't matter and the edit must add
  // exactly one.
  const int32_t changes = instance->Changes();
  probe.SetParameterFromGUI(2, 0.25);
  EXPECT_DOUBLE_EQ(probe.GetParam(2)->Value(), -6.0);
  EXPECT_EQ(probe.applied, std::vector<int>{2});
  EXPECT_EQ(instance->ParamValueString("3"), "-6.00dB");
  EXPECT_EQ(instance->Changes(), changes + 1);
}

TEST_F(IPlugAAXLayer, GestureTouchesAndReleasesTheHostParameter)
{
  AAXHostInstance::Options options;
  options.answerSetRequests = false;
  auto instance = Make(options);
  ProbePlug& probe = Probe(*instance);
  IGraphics& editor = *probe.GetGUI();
  IMouseMod mod;
  mod.L = true;
  editor.OnMouseDown(20, 20, mod);
  editor.GetControl(0)->SetValue(0.4);
  // Passes the control's new value on to the plug-in, which makes the kSet request between touch
  // and release.
  editor.GetControl(0)->SetDirty(true);
  editor.OnMouseUp(20, 20, mod);

  // Guards the front, back and [1] accesses below. More requests may come between the set and the
  // release, but the touch has to be first and the release last to frame the edit.
  ASSERT_GE(instance->Requests().size(), 3u);
  EXPECT_EQ(instance->Requests().front().kind, HostRequest::kTouch);
  EXPECT_EQ(instance->Requests().back().kind, HostRequest::kRelease);
  for (const HostRequest& request : instance->Requests()) EXPECT_EQ(request.id, "1");
  EXPECT_EQ(instance->Requests()[1].kind, HostRequest::kSet);
  EXPECT_DOUBLE_EQ(instance->Requests()[1].value, 0.4);
}

TEST_F(IPlugAAXLayer, GuiOpensTheEditorInTheHostsViewAndOffersPresses)
{
  auto instance = Make();
  ProbePlug& probe = Probe(*instance);
  AAX_IEffectGUI* gui = instance->MakeGUI();
  ASSERT_NE(gui, nullptr);
  AAX_Point size;
  ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, static_cast<float>(kEditorW));
  EXPECT_EQ(size.vert, static_cast<float>(kEditorH));

  IMouseMod mod;
  mod.L = true;
  mod.C = true;
  // Before the host gives a view, presses go straight to the control.
  EXPECT_FALSE(probe.HostTakesParamMouseDown(0, 0));

  int parentView = 0;
  aaxhost::HostViewContainer& container = instance->ViewContainer();
  // The parent view has to be in place before SetViewContainer, which opens the editor in it. Just
  // the address of parentView matters, as the handle reported back by GetParent.
  container.platformView = &parentView;
  ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
  auto& editor = static_cast<IGraphicsWin&>(*probe.GetGUI());
  EXPECT_TRUE(editor.WindowIsOpen());
  auto* headless = dynamic_cast<IGraphicsHeadless*>(editor.GetWindowSystem());
  ASSERT_NE(headless, nullptr);
  EXPECT_EQ(headless->GetParent(), &parentView);

  // The host takes the press: no gesture begins.
  container.mouseDownAnswer = AAX_SUCCESS;
  editor.OnMouseDown(20, 20, mod);
  editor.OnMouseUp(20, 20, mod);
  ASSERT_EQ(container.mouseDowns.size(), 1u);
  EXPECT_EQ(container.mouseDowns[0].first, "1");
  EXPECT_EQ(container.mouseDowns[0].second, static_cast<uint32_t>(AAX_eModifiers_Control));
  // Baseline for the next press: the first request added from this index on must be the touch.
  const size_t requestsTaken = instance->Requests().size();
  EXPECT_EQ(std::count_if(instance->Requests().begin(), instance->Requests().end(),
                          [](const HostRequest& r) { return r.kind == HostRequest::kTouch; }),
            0);

  // The host leaves it: the control gets it and the gesture begins.
  container.mouseDownAnswer = AAX_ERROR_UNIMPLEMENTED;
  editor.OnMouseDown(20, 20, mod);
  EXPECT_EQ(container.mouseDowns.size(), 2u);
  ASSERT_GT(instance->Requests().size(), requestsTaken);
  EXPECT_EQ(instance->Requests()[requestsTaken].kind, HostRequest::kTouch);
  editor.OnMouseUp(20, 20, mod);

  // Taking the view away closes the window, and presses no longer go to the container, so its
  // count stays at 2.
  ASSERT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
  EXPECT_FALSE(editor.WindowIsOpen());
  EXPECT_FALSE(probe.HostTakesParamMouseDown(0, 0));
  editor.OnMouseDown(20, 20, mod);
  EXPECT_EQ(container.mouseDowns.size(), 2u);
  editor.OnMouseUp(20, 20, mod);
}

TEST_F(IPlugAAXLayer, SetChunkShowsTheLoadedValuesInTheEditor)
{
  AAXHostInstance::Options options;
  options.answerSetRequests = false;
  auto instance = Make(options);
  ProbePlug& probe = Probe(*instance);
  const AAX_CTypeID id = AAX_FourCharCode("PRBE");
  // Three parameters at 8 bytes each. The bytes left at zero read as 0.0, which sets the switch
  // off and the gain to 0 dB.
  std::vector<unsigned char> data(24, 0);
  const double freq = 2000.0;
  ByteChunk::StoreLE64(data.data(), std::bit_cast<uint64_t>(freq));
  ASSERT_EQ(instance->SetChunk(id, AAXHostInstance::MakeChunk(id, data)), AAX_SUCCESS);
  EXPECT_DOUBLE_EQ(probe.GetParam(0)->Value(), 2000.0);
  EXPECT_DOUBLE_EQ(probe.GetGUI()->GetControl(0)->GetValue(), 1.0);
  // The host is told about three parameters but answers no request, so the new values and the
  // applied list come from loading the chunk itself.
  EXPECT_EQ(instance->Requests().size(), 3u);
  EXPECT_EQ(probe.applied, (std::vector<int>{0, 1, 2}));
}
