// The three process calls of the effect record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/vst2/VstTestSupport.h"

using namespace VstTest;

namespace {
// Every test takes its instances from here. The sample rate goes in before the resume call, so
// each effect starts processing already at 48 kHz. The load check is an EXPECT because gtest's
// ASSERT macros return without a value and cannot be used in a function that returns the effect.
VstHostedEffect NewEffect()
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  EXPECT_TRUE(module.IsLoaded()) << module.Error();
  VstHostedEffect effect = module.CreateOpen();
  effect.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
  effect.Dispatch(effMainsChanged, 0, 1);
  return effect;
}

// Picks the process call that Render makes; kDouble also switches it to the 64-bit buffers.
enum class Form { kAccumulate, kReplace, kDouble };

// Processes the whole signal in slices of the given lengths, one call per slice; returns the
// output as doubles (the 32-bit forms start from outputs holding `preset`).
std::vector<double> Render(VstHostedEffect& effect, Form form, int nFrames, const std::vector<int>& slices,
                           float preset = 0.f)
{
  StereoBuffer<float> inF = Signal<float>(nFrames);
  StereoBuffer<double> inD = Signal<double>(nFrames);
  StereoBuffer<float> outF(nFrames, preset);
  // The 64-bit output starts from zeros whatever the preset is.
  StereoBuffer<double> outD(nFrames);
  int offset = 0;
  // The slice lengths must add up to no more than nFrames, as the pointers are moved on without a
  // bounds check. {64, 64, 64, 8} gives calls at offsets 0, 64, 128 and 192 and ends at frame 200.
  for (int n : slices) {
    if (form == Form::kAccumulate) effect.Process(inF.PtrsAt(offset), outF.PtrsAt(offset), n);
    else if (form == Form::kReplace) effect.ProcessReplacing(inF.PtrsAt(offset), outF.PtrsAt(offset), n);
    else effect.ProcessDoubleReplacing(inD.PtrsAt(offset), outD.PtrsAt(offset), n);
    offset += n;
  }
  // All of channel 0 comes first, then all of channel 1. Widening float to double is exact, so two
  // results can still be compared for equality bit by bit.
  std::vector<double> result;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < nFrames; ++i) result.push_back(form == Form::kDouble ? outD[c][i] : outF[c][i]);
  return result;
}
} // namespace

TEST(VstProcess, AccumulatingAddsAndReplacingOverwrites)
{
  constexpr int kFrames = 400;
  // Silent input, gains at 0 dB: the accumulating call leaves a buffer of ones as ones.
  {
    VstHostedEffect effect = NewEffect();
    StereoBuffer<float> silence(kFrames), ones(kFrames, 1.f);
    effect.Process(silence.Ptrs(), ones.Ptrs(), kFrames);
    EXPECT_EQ(ones[0], std::vector<float>(kFrames, 1.f));
    EXPECT_EQ(ones[1], std::vector<float>(kFrames, 1.f));
    // The buffer still holds its ones here, so values near zero show that the old contents were
    // overwritten and not added to.
    effect.ProcessReplacing(silence.Ptrs(), ones.Ptrs(), kFrames);
    for (int c = 0; c < 2; ++c)
      for (float v : ones[c]) EXPECT_LT(std::fabs(v), 1e-20f);
  }
  // With sound: what accumulating adds is exactly what replacing writes.
  VstHostedEffect adding = NewEffect();
  // Two instances are needed because an effect carries state from call to call; a second render on
  // the same one would not start from the same point.
  VstHostedEffect replacing = NewEffect();
  ShapeTheSound(adding);
  ShapeTheSound(replacing);
  // Both buffers start at 0.5. The accumulating call must keep that value in its sum and the
  // replacing call must drop it.
  const std::vector<double> added = Render(adding, Form::kAccumulate, kFrames, {kFrames}, 0.5f);
  const std::vector<double> written = Render(replacing, Form::kReplace, kFrames, {kFrames}, 0.5f);
  ASSERT_EQ(added.size(), written.size());
  // The expected sum is formed in 32 bits, so it rounds as a float addition does. Adding in double
  // would leave differences in the last bits and an exact comparison would fail.
  for (size_t i = 0; i < added.size(); ++i)
    EXPECT_EQ(static_cast<float>(added[i]), 0.5f + static_cast<float>(written[i])) << i;
}

TEST(VstProcess, SingleAndDoublePrecisionAgree)
{
  constexpr int kFrames = 2048;
  VstHostedEffect single = NewEffect();
  VstHostedEffect twice = NewEffect();
  ShapeTheSound(single);
  ShapeTheSound(twice);
  const std::vector<double> f = Render(single, Form::kReplace, kFrames, {kFrames});
  const std::vector<double> d = Render(twice, Form::kDouble, kFrames, {kFrames});
  double peak = 0.0;
  for (double v : d) peak = std::max(peak, std::fabs(v));
  // Two silent outputs would agree trivially, so the signal must be clearly audible before the
  // comparison means anything. The tolerance below is 1e-5, growing with the peak once that passes
  // 1.
  ASSERT_GT(peak, 0.01);
  // Input and output rounding to 32 bits, through a chain that stays near unit gain.
  for (size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], d[i], 1e-5 * std::max(1.0, peak)) << i;
}

TEST(VstProcess, LongBlocksRunInSlicesOfTheBlockSize)
{
  constexpr int kBlock = 64;
  constexpr int kFrames = 200;
  for (Form form : {Form::kAccumulate, Form::kReplace, Form::kDouble}) {
    VstHostedEffect whole = NewEffect();
    VstHostedEffect sliced = NewEffect();
    for (VstHostedEffect* e : {&whole, &sliced}) {
      ShapeTheSound(*e);
      // The size is announced to both instances, so only the number of calls differs: one call of
      // 200 frames against 64 + 64 + 64 + 8.
      e->Dispatch(effSetBlockSize, 0, kBlock);
    }
    EXPECT_EQ(Render(whole, form, kFrames, {kFrames}), Render(sliced, form, kFrames, {64, 64, 64, 8}))
        << static_cast<int>(form);
  }
}

TEST(VstProcess, BlocksLongerThanTheDefaultBlockSize)
{
  // No block size is announced in this test. The reference slices are 1024 + 1024 + 952 = 3000
  // frames.
  constexpr int kFrames = 3000;
  for (Form form : {Form::kReplace, Form::kDouble}) {
    VstHostedEffect whole = NewEffect();
    VstHostedEffect sliced = NewEffect();
    ShapeTheSound(whole);
    ShapeTheSound(sliced);
    EXPECT_EQ(Render(whole, form, kFrames, {kFrames}), Render(sliced, form, kFrames, {1024, 1024, 952}));
  }
}

TEST(VstProcess, BlockSizeBelowOneChangesNothing)
{
  constexpr int kFrames = 300;
  VstHostedEffect effect = NewEffect();
  VstHostedEffect reference = NewEffect();
  effect.Dispatch(effSetBlockSize, 0, 128);
  // The last value does not fit in 32 bits, and its low 32 bits are all zero, so cutting it down
  // would also yield a size of 0. After each refused value the earlier 128 has to stay in force.
  for (intptr_t bad : {intptr_t{0}, intptr_t{-5}, intptr_t{1} << 40}) effect.Dispatch(effSetBlockSize, 0, bad);
  reference.Dispatch(effSetBlockSize, 0, 128);
  EXPECT_EQ(Render(effect, Form::kReplace, kFrames, {kFrames}), Render(reference, Form::kReplace, kFrames, {kFrames}));
}

TEST(VstProcess, NoFramesLeavesTheOutput)
{
  VstHostedEffect effect = NewEffect();
  StereoBuffer<float> in = Signal<float>(32), out(32, 3.f);
  StereoBuffer<double> inD = Signal<double>(32), outD(32, 3.0);
  // Zero and negative counts go through all three calls with valid buffers, so the count alone
  // must stop any write.
  for (int32_t n : {0, -1, -1024}) {
    effect.Process(in.Ptrs(), out.Ptrs(), n);
    effect.ProcessReplacing(in.Ptrs(), out.Ptrs(), n);
    effect.ProcessDoubleReplacing(inD.Ptrs(), outD.Ptrs(), n);
  }
  EXPECT_EQ(out[0], std::vector<float>(32, 3.f));
  EXPECT_EQ(outD[1], std::vector<double>(32, 3.0));
}

TEST(VstProcess, MissingChannelArraysReadSilence)
{
  constexpr int kFrames = 128;
  VstHostedEffect effect = NewEffect();
  StereoBuffer<float> out(kFrames, 5.f);
  // The output starts at 5, so near silence proves that the call wrote it even without an input
  // array.
  effect.ProcessReplacing(nullptr, out.Ptrs(), kFrames);
  for (float v : out[0]) EXPECT_LT(std::fabs(v), 1e-20f);
  StereoBuffer<float> in = Signal<float>(kFrames);
  // With no output array there is nothing to compare; the call just has to return.
  effect.ProcessReplacing(in.Ptrs(), nullptr, kFrames);
  float* withHole[2] = {out[0].data(), nullptr};
  effect.ProcessReplacing(in.Ptrs(), withHole, kFrames);
  EXPECT_GT(std::fabs(out[0][64]), 0.f);
}

TEST(VstProcess, DoubleInPlaceMatchesSeparateBuffers)
{
  constexpr int kFrames = 500;
  for (bool bypassed : {false, true}) {
    VstHostedEffect inPlace = NewEffect();
    VstHostedEffect separate = NewEffect();
    for (VstHostedEffect* e : {&inPlace, &separate}) {
      ShapeTheSound(*e);
      e->SetParameter(13, bypassed ? 1.f : 0.f);
    }
    // Signal restarts its noise from a fixed seed on each call, so shared and in hold identical
    // samples.
    StereoBuffer<double> shared = Signal<double>(kFrames);
    StereoBuffer<double> in = Signal<double>(kFrames), out(kFrames);
    // The same arrays serve as input and output, so each input sample must be read before its
    // place is overwritten.
    inPlace.ProcessDoubleReplacing(shared.Ptrs(), shared.Ptrs(), kFrames);
    separate.ProcessDoubleReplacing(in.Ptrs(), out.Ptrs(), kFrames);
    EXPECT_EQ(shared[0], out[0]) << bypassed;
    EXPECT_EQ(shared[1], out[1]) << bypassed;
    // Bypassed, the output is the input itself.
    if (bypassed) {
      EXPECT_EQ(out[0], in[0]);
    }
  }
}
