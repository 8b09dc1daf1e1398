// Hosts that misbehave, through the deliverable: odd block lengths, missing and shared channel
// buffers, samples that are no numbers, extreme sample rates, calls out of their usual order and
// sizes no chunk can have. Every process call here runs with allocation forbidden.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/support/ForbidAllocation.h"
#include "tests/support/XvfbServer.h"
#include "tests/vst2/VstTestSupport.h"
// X11 last: its macros clash with names of the project.
#include "tests/support/X11TestHost.h"

using namespace VstTest;
using AllocationTrap::AllocatesNothing;

namespace {
// These two values select the bank or the single program in the chunk calls.
constexpr int32_t kBank = 0;
constexpr int32_t kProgram = 1;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The rate is sent before the resume, so a test can start an instance directly at an extreme rate.
VstHostedEffect NewEffect(float sampleRate = 48000.f)
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  EXPECT_TRUE(module.IsLoaded()) << module.Error();
  VstHostedEffect effect = module.CreateOpen();
  effect.Dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
  effect.Dispatch(effMainsChanged, 0, 1);
  return effect;
}

// Looks at the first nFrames of both channels only, so a longer buffer may hold older samples
// behind them. The reference is not const because the buffer's index operator is not.
template <typename T>
bool AllFinite(StereoBuffer<T>& buffer, int nFrames)
{
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < nFrames; ++i)
      if (!std::isfinite(buffer[c][i])) return false;
  return true;
}

// Replacing call in 32 bits with the allocation check built in. The frame count is added to the
// failure text because callers loop over many lengths.
void ProcessFloat(VstHostedEffect& effect, float** in, float** out, int32_t nFrames)
{
  EXPECT_TRUE(AllocatesNothing([&] { effect.ProcessReplacing(in, out, nFrames); })) << nFrames << " frames";
}

void ProcessDouble(VstHostedEffect& effect, double** in, double** out, int32_t nFrames)
{
  EXPECT_TRUE(AllocatesNothing([&] { effect.ProcessDoubleReplacing(in, out, nFrames); })) << nFrames << " frames";
}

// Every parameter at its lowest or its highest normalised value.
void SetAll(VstHostedEffect& effect, float normalized)
{
  // Parameter 13 is left out because it is the bypass: at 1 the output would be the plain input
  // and the other settings would go untested.
  for (int i = 0; i < kNumParams; ++i)
    if (i != 13) effect.SetParameter(i, normalized);
}
} // namespace

// This is the control for the other tests. If the trap could not see allocations made inside the
// module, every AllocatesNothing check would pass without proving anything.
TEST(VstRoughHost, TheTrapSeesTheModulesAllocations)
{
  VstHostedEffect effect = NewEffect();
  // Saving a bank grows a buffer inside the module.
  EXPECT_FALSE(AllocatesNothing([&] { effect.GetChunk(kBank); }));
}

TEST(VstRoughHost, ProcessCallsOfEveryShapeAllocateNothing)
{
  VstHostedEffect effect = NewEffect();
  ShapeTheSound(effect);
  // The lengths below surround this size: 255, 256 and 257 sit at its edge, 4096 is 16 whole
  // blocks, and 70000 is 273 blocks with 112 frames left over.
  effect.Dispatch(effSetBlockSize, 0, 256);
  constexpr int kMax = 70000;
  StereoBuffer<float> inF = Signal<float>(kMax), outF(kMax);
  StereoBuffer<double> inD = Signal<double>(kMax), outD(kMax);
  // Holds a raw pointer into outF, which stays valid because outF is not resized afterwards.
  float* holeF[2] = {outF[0].data(), nullptr};
  for (const bool bypass : {false, true}) {
    effect.SetParameter(13, bypass ? 1.f : 0.f);
    for (const int32_t n : {0, -7, 1, 255, 256, 257, 4096, kMax}) {
      // The accumulating call has no helper of its own, so the trap is applied here directly.
      EXPECT_TRUE(AllocatesNothing([&] { effect.Process(inF.Ptrs(), outF.Ptrs(), n); })) << n;
      ProcessFloat(effect, inF.Ptrs(), outF.Ptrs(), n);
      ProcessDouble(effect, inD.Ptrs(), outD.Ptrs(), n);
      ProcessFloat(effect, nullptr, outF.Ptrs(), n);
      ProcessFloat(effect, inF.Ptrs(), nullptr, n);
      ProcessFloat(effect, inF.Ptrs(), holeF, n);
      // Here the output of the previous double call is fed back in place, with one array passed as
      // both input and output.
      ProcessDouble(effect, outD.Ptrs(), outD.Ptrs(), n);
    }
  }
}

TEST(VstRoughHost, BlocksFarLongerThanAnnouncedMatchTheAnnouncedBlocks)
{
  constexpr int kAnnounced = 32;
  // 65536 frames are exactly 2048 blocks of 32, so the reference loop ends without a partial
  // block.
  constexpr int kFrames = 1 << 16;
  VstHostedEffect effect = NewEffect();
  VstHostedEffect reference = NewEffect();
  for (VstHostedEffect* e : {&effect, &reference}) {
    ShapeTheSound(*e);
    e->Dispatch(effSetBlockSize, 0, kAnnounced);
  }
  StereoBuffer<float> in = Signal<float>(kFrames), out(kFrames), expected(kFrames);
  // One call carries the whole signal although only 32 frames were announced; the result must
  // equal that of the 2048 separate calls exactly.
  ProcessFloat(effect, in.Ptrs(), out.Ptrs(), kFrames);
  for (int offset = 0; offset < kFrames; offset += kAnnounced)
    ProcessFloat(reference, in.PtrsAt(offset), expected.PtrsAt(offset), kAnnounced);
  EXPECT_EQ(out[0], expected[0]);
  EXPECT_EQ(out[1], expected[1]);
}

TEST(VstRoughHost, SharedChannelBuffersGiveTheSeparateBuffersResult)
{
  constexpr int kFrames = 700;
  StereoBuffer<float> signal = Signal<float>(kFrames);
  // Both inputs one buffer: as if the host had passed two copies of it.
  {
    VstHostedEffect shared = NewEffect(), separate = NewEffect();
    ShapeTheSound(shared);
    ShapeTheSound(separate);
    // Both channel pointers lead to the same samples, so a write into one input would also change
    // the other.
    float* sameInput[2] = {signal[0].data(), signal[0].data()};
    StereoBuffer<float> copies(kFrames), out(kFrames), expected(kFrames);
    copies[0] = signal[0];
    copies[1] = signal[0];
    ProcessFloat(shared, sameInput, out.Ptrs(), kFrames);
    ProcessFloat(separate, copies.Ptrs(), expected.Ptrs(), kFrames);
    EXPECT_EQ(out[0], expected[0]);
    EXPECT_EQ(out[1], expected[1]);
  }
  // In place, in 32 bits and in 64 bits, and an output lying across another channel's input.
  {
    VstHostedEffect inPlace = NewEffect(), offsetAlias = NewEffect(), separate = NewEffect();
    for (VstHostedEffect* e : {&inPlace, &offsetAlias, &separate}) ShapeTheSound(*e);
    // Copying a StereoBuffer copies its pointer array as well. That does no harm because Ptrs sets
    // both pointers anew on each call, so the copy hands out its own storage.
    StereoBuffer<float> buffer = signal, expected(kFrames);
    ProcessFloat(inPlace, buffer.Ptrs(), buffer.Ptrs(), kFrames);
    StereoBuffer<float> in = signal;
    ProcessFloat(separate, in.Ptrs(), expected.Ptrs(), kFrames);
    EXPECT_EQ(buffer[0], expected[0]);
    EXPECT_EQ(buffer[1], expected[1]);

    VstHostedEffect separateD = NewEffect();
    ShapeTheSound(separateD);
    // One allocation holds both channels: channel 0 in elements 0 to 699, channel 1 in 700 to
    // 1399, and 10 spare elements behind them.
    std::vector<double> block(2 * kFrames + 10);
    for (int i = 0; i < kFrames; ++i) {
      block[static_cast<size_t>(i)] = signal[0][i];
      block[static_cast<size_t>(kFrames + i)] = signal[1][i];
    }
    StereoBuffer<double> inD(kFrames), expectedD(kFrames);
    for (int i = 0; i < kFrames; ++i) {
      inD[0][i] = signal[0][i];
      inD[1][i] = signal[1][i];
    }
    // Output 0 starts three frames into input 0; output 1 lies over input 1.
    double* ins[2] = {block.data(), block.data() + kFrames};
    // The outputs overlap the inputs at an offset. Writing output frame 0 lands on element 3,
    // which is input frame 3 and has not been reached yet, so a plain frame by frame loop would
    // read its own output.
    double* outs[2] = {block.data() + 3, block.data() + kFrames + 5};
    // Five frames fewer than the channel length keep the shifted outputs in bounds: 695 frames
    // fill elements 3 to 697 and 705 to 1399.
    ProcessDouble(offsetAlias, ins, outs, kFrames - 5);
    ProcessDouble(separateD, inD.Ptrs(), expectedD.Ptrs(), kFrames - 5);
    for (int i = 0; i < kFrames - 5; ++i) {
      // ASSERT ends the test at the first difference, since one wrong sample would usually be
      // followed by hundreds more.
      ASSERT_EQ(outs[0][i], expectedD[0][i]) << i;
      ASSERT_EQ(outs[1][i], expectedD[1][i]) << i;
    }
  }
  // Both outputs one buffer: the answer is one channel's audio, finite.
  {
    VstHostedEffect effect = NewEffect();
    ShapeTheSound(effect);
    StereoBuffer<float> in = signal, out(kFrames);
    // Only the storage of channel 0 is handed over, so channel 1 of the buffer keeps its zeros.
    // Which channel's audio ends up in the shared buffer is left open.
    float* sameOutput[2] = {out[0].data(), out[0].data()};
    ProcessFloat(effect, in.Ptrs(), sameOutput, kFrames);
    EXPECT_TRUE(AllFinite(out, kFrames));
  }
}

TEST(VstRoughHost, OutputRecoversWithinOneBlockAfterNonFiniteInput)
{
  constexpr int kFrames = 512;
  const double bad[] = {kNaN, kInf, -kInf};
  for (const double value : bad) {
    for (const bool special : {false, true}) {
      // A new instance for each combination keeps damage left by one bad value from reaching the
      // next case.
      VstHostedEffect effect = NewEffect();
      ShapeTheSound(effect);
      effect.SetParameter(14, special ? 1.f : 0.f);
      StereoBuffer<double> in = Signal<double>(kFrames), out(kFrames);
      ProcessDouble(effect, in.Ptrs(), out.Ptrs(), kFrames);
      // One bad sample lies inside the block and the other on its very last frame, so channel 1
      // has no good input left in that block to recover with. The output of this block is not
      // checked.
      in[0][100] = value;
      in[1][kFrames - 1] = value;
      ProcessDouble(effect, in.Ptrs(), out.Ptrs(), kFrames);
      in = Signal<double>(kFrames);
      // The requirement starts here: with clean input again, every frame from the first one on
      // must be finite.
      ProcessDouble(effect, in.Ptrs(), out.Ptrs(), kFrames);
      EXPECT_TRUE(AllFinite(out, kFrames)) << value << " special " << special;

      // The 32-bit forms too, with a bad sample in the middle of a long call.
      StereoBuffer<float> inF = Signal<float>(4 * kFrames), outF(4 * kFrames);
      // The bad sample sits at frame 512 of 2048, so the same call goes on with 1535 good frames
      // in this channel.
      inF[0][kFrames] = static_cast<float>(value);
      ProcessFloat(effect, inF.Ptrs(), outF.Ptrs(), 4 * kFrames);
      // The input shrinks to 512 frames while outF keeps 2048. Only the first 512 are checked,
      // because the rest still hold the output of the long call.
      inF = Signal<float>(kFrames);
      ProcessFloat(effect, inF.Ptrs(), outF.Ptrs(), kFrames);
      EXPECT_TRUE(AllFinite(outF, kFrames)) << value << " special " << special << " (32-bit)";
    }
  }
}

TEST(VstRoughHost, ExtremeSampleRatesGiveFiniteAudio)
{
  constexpr int kFrames = 4096;
  const float rates[] = {1000.f, 2000.f, 8000.f, 22050.f, 192000.f, 768000.f, 1500000.f};
  for (const float rate : rates) {
    for (const float setting : {0.f, 0.5f, 1.f}) {
      // Each pair of rate and setting gets its own instance, so filter state from another rate
      // cannot mix in.
      VstHostedEffect effect = NewEffect(rate);
      SetAll(effect, setting);
      StereoBuffer<float> in = Signal<float>(kFrames), out(kFrames);
      ProcessFloat(effect, in.Ptrs(), out.Ptrs(), kFrames);
      // The second block starts from the state the first one left, which gives a slowly growing
      // filter more time to show. It overwrites the first output, so only this one is checked.
      ProcessFloat(effect, in.Ptrs(), out.Ptrs(), kFrames);
      EXPECT_TRUE(AllFinite(out, kFrames)) << rate << " Hz, settings " << setting;
      // Changing the rate between blocks, far in either direction.
      effect.Dispatch(effSetSampleRate, 0, 0, nullptr, rate < 10000.f ? 1500000.f : 1000.f);
      // Rates below 10000 have jumped to 1500000 and the others have dropped to 1000, without a
      // suspend in between, so this block meets the state built up at the old rate.
      ProcessFloat(effect, in.Ptrs(), out.Ptrs(), kFrames);
      EXPECT_TRUE(AllFinite(out, kFrames)) << rate << " Hz, then the other extreme";
    }
  }
}

TEST(VstRoughHost, CallsOutOfTheUsualOrderAreAnswered)
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  ASSERT_TRUE(module.IsLoaded()) << module.Error();
  constexpr int kFrames = 300;

  // Processing and editing before effOpen, without a sample rate or a resume.
  {
    VstHostedEffect effect = module.Create();
    ASSERT_TRUE(effect);
    StereoBuffer<float> in = Signal<float>(kFrames), out(kFrames);
    ProcessFloat(effect, in.Ptrs(), out.Ptrs(), kFrames);
    EXPECT_TRUE(AllFinite(out, kFrames));
    EXPECT_EQ(effect.Dispatch(effEditClose), 1) << "closing an editor that was never opened";
    // A program chunk is an 8-byte header and 16 doubles: 8 + 16 * 8 = 136 bytes.
    EXPECT_EQ(effect.GetChunk(kProgram).size(), 136u);
    EXPECT_EQ(effect.Dispatch(effMainsChanged, 0, 0), 0);
    // Suspending an effect that is already suspended gives the same answer.
    EXPECT_EQ(effect.Dispatch(effMainsChanged, 0, 0), 0);
  }
  // Closed without ever being opened.
  {
    VstHostedEffect effect = module.Create();
    ASSERT_TRUE(effect);
    effect.Close();
  }
  // Processing after the suspend; an editor asked into no window.
  {
    VstHostedEffect effect = NewEffect();
    effect.Dispatch(effMainsChanged, 0, 0);
    StereoBuffer<double> in = Signal<double>(kFrames), out(kFrames);
    ProcessDouble(effect, in.Ptrs(), out.Ptrs(), kFrames);
    EXPECT_TRUE(AllFinite(out, kFrames));
    // Opening without a parent window is refused with 0, yet idle and close must still answer
    // normally afterwards.
    EXPECT_EQ(effect.Dispatch(effEditOpen, 0, 0, nullptr), 0);
    EXPECT_EQ(effect.Dispatch(effEditIdle), 0);
    EXPECT_EQ(effect.Dispatch(effEditClose), 1);
  }
}

TEST(VstRoughHost, EditorOpenedTwiceClosedTwiceAndLeftOpenAtTheEnd)
{
  XvfbServer* server = XvfbServer::Shared();
  if (!server) GTEST_SKIP() << "no Xvfb server";
  server->MakeCurrent();
  X11TestHost host(server->DisplayName());
  ASSERT_TRUE(host.IsConnected());
  const Window parent = host.MakeParent(805, 198);
  const auto editorWindows = [&] {
    // X11 requests are asynchronous, so the connection is synchronised before the child windows
    // are counted.
    host.Sync();
    return host.Children(parent).size();
  };
  {
    // The inner scope destroys the effect while the host connection and the parent window still
    // exist, so the windows left behind can be counted after it.
    VstHostedEffect effect = NewEffect();
    EXPECT_EQ(effect.Dispatch(effEditOpen, 0, 0, AsParent(parent)), 1);
    EXPECT_EQ(effect.Dispatch(effEditOpen, 0, 0, AsParent(parent)), 1);
    effect.Dispatch(effEditIdle);
    EXPECT_EQ(editorWindows(), 1u) << "the second open replaces the first window";
    EXPECT_EQ(effect.Dispatch(effEditClose), 1);
    EXPECT_EQ(effect.Dispatch(effEditClose), 1);
    effect.Dispatch(effEditIdle);
    EXPECT_EQ(editorWindows(), 0u);
    // Reopened after the double close and then left open on purpose; the scope ends with this
    // window still there.
    EXPECT_EQ(effect.Dispatch(effEditOpen, 0, 0, AsParent(parent)), 1);
    EXPECT_EQ(editorWindows(), 1u);
    StereoBuffer<float> in = Signal<float>(512), out(512);
    ProcessFloat(effect, in.Ptrs(), out.Ptrs(), 512);
  }
  // Closed by the host with its editor open.
  EXPECT_EQ(editorWindows(), 0u);
}

TEST(VstRoughHost, ChunkSizesNoChunkCanHaveAreRefusedUnread)
{
  VstHostedEffect effect = NewEffect();
  ShapeTheSound(effect);
  // Snapshot of the shaped values, which differ from the defaults, so a refused chunk that reset
  // the parameters would be noticed too.
  const std::vector<double> before = StoredValues(effect);
  // Eight readable bytes only: a size that is believed would be read beyond them.
  std::vector<uint8_t> eightBytes = Header(kChunkMagic, kChunkVersion);
  // Cut to 32 bits on a 64-bit platform these sizes become -1, 0, INT_MIN and -1, so the full
  // width must be examined before any narrowing.
  const intptr_t sizes[] = {-1, INTPTR_MIN, static_cast<intptr_t>(INT_MAX) + 1, INTPTR_MAX};
  for (const int32_t kind : {kProgram, kBank})
    for (const intptr_t size : sizes) {
      EXPECT_EQ(effect.Dispatch(effSetChunk, kind, size, eightBytes.data()), 0) << kind << " " << size;
      // Checked after each refusal, so the failure text names the size that changed something.
      EXPECT_EQ(StoredValues(effect), before) << kind << " " << size;
    }
}
