/*
 * Changes Orvek's parameters and checks what reaches its filters, read through OrvekInspector. A
 * value is stored in the parameter and then applied, which sets new targets in the filters that
 * depend on it. A filter glides from its reached settings to those targets while audio runs
 * through it, so the tests look at target, reached value and remaining glide separately. Most
 * checks need no audio; RunFrames is there for those that follow a glide. Each test builds its own
 * plug-in, because targets depend on the order in which parameters were applied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/OrvekInspector.h"

namespace {
using M = OrvekInspector::Member;

const Dsp::SmoothedFilter& F(const Orvek& plug, M m) { return OrvekInspector::Get(plug, m); }
// This is where a glide is heading, not how far it has come; getReachedParams gives the latter.
// Slot 0 is the sample rate.
double Target(const Orvek& plug, M m, int idx) { return F(plug, m).getParam(idx); }

// The mapping reads the stored value, so storing has to come first.
void Apply(Orvek& plug, int param, double value)
{
  plug.GetParam(param)->Set(value);
  plug.ApplyParameterChange(param);
}

std::vector<double> AllTargets(const Orvek& plug)
{
  std::vector<double> all;
  for (int m = 0; m < OrvekInspector::kNumMembers; ++m)
    for (int i = 0; i < Dsp::Params::MaxParams; ++i) all.push_back(Target(plug, static_cast<M>(m), i));
  return all;
}

// Runs silence through buffers shared by input and output and drops the result; the point is to
// move the glides of the running filters forward by that many samples.
void RunFrames(Orvek& plug, int frames)
{
  std::vector<double> a(static_cast<size_t>(frames)), b(static_cast<size_t>(frames));
  double* ins[] = {a.data(), b.data()};
  double* outs[] = {a.data(), b.data()};
  plug.ProcessBlock(ins, outs, frames);
}
} // namespace

TEST(OrvekFilterBank, DesignsAndTransitionLengths)
{
  Orvek plug{IPlugInstanceInfo{}};
  const struct {
    M member;
    const char* design;
    int transition;
  } cases[] = {
    {M::lowMidBell, "Butterworth Band Shelf", 512}, {M::highMidBell, "Butterworth Band Shelf", 512},
    {M::lowMidBand, "RBJ Band Shelf", 1024},        {M::highMidBand, "RBJ Band Shelf", 1024},
    {M::lowShelf, "Butterworth Low Shelf", 512},    {M::highShelf, "Butterworth High Shelf", 512},
    {M::lowPass, "Butterworth Low Pass", 512},      {M::highPass, "Butterworth High Pass", 512},
    {M::lowShelfBell, "Butterworth Band Shelf", 512}, {M::highShelfBell, "Butterworth Band Shelf", 512},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(F(plug, c.member).getName(), c.design) << c.member;
    EXPECT_EQ(F(plug, c.member).getTransitionSamples(), c.transition) << c.member;
    EXPECT_EQ(F(plug, c.member).getGlideRemaining(), 0) << c.member;
  }
}

TEST(OrvekFilterBank, InitialSettingsAt44100)
{
  Orvek plug{IPlugInstanceInfo{}};
  // The band filters take 4 times the normalised Q. The default of 2 in the range 0.1 to 4
  // normalises to 1.9 / 3.9, about 0.487, which gives about 1.949.
  const double q = 4.0 * 1.9 / 3.9;
  const struct {
    M member;
    std::vector<double> params;
  } cases[] = {
    {M::lowMidBand, {44100, 1000, 0, q}},       {M::highMidBand, {44100, 1000, 0, q}},
    {M::lowMidBell, {44100, 1, 1000, 1000, 0}}, {M::highMidBell, {44100, 1, 1000, 1000, 0}},
    {M::highShelfBell, {44100, 1, 1000, 80, 0}}, {M::lowShelfBell, {44100, 1, 1000, 80, 0}},
    {M::lowShelf, {44100, 1, 200, 0}},          {M::highShelf, {44100, 1, 8000, 0}},
    {M::lowPass, {44100, 1, 20000}},            {M::highPass, {44100, 1, 20}},
  };
  for (const auto& c : cases)
    for (size_t i = 0; i < c.params.size(); ++i) {
      EXPECT_NEAR(Target(plug, c.member, static_cast<int>(i)), c.params[i], 1e-12) << c.member << " " << i;
      EXPECT_EQ(F(plug, c.member).getReachedParams()[static_cast<int>(i)], Target(plug, c.member, static_cast<int>(i)));
    }
}

TEST(OrvekFilterBank, ResetGlidesEverySampleRate)
{
  Orvek plug{IPlugInstanceInfo{}};
  plug.SetSampleRate(48000.0);
  plug.ResetForSampleRate();
  for (int m = 0; m < OrvekInspector::kNumMembers; ++m) {
    const auto& f = F(plug, static_cast<M>(m));
    EXPECT_EQ(f.getParam(0), 48000.0) << m;
    EXPECT_EQ(f.getReachedParams()[0], 44100.0) << m;
    EXPECT_EQ(f.getGlideRemaining(), f.getTransitionSamples()) << m;
  }
  // 512 frames are just enough to finish a 512-sample glide, so the low shelf arrives at 48000.
  RunFrames(plug, 512);
  EXPECT_EQ(F(plug, M::lowShelf).getGlideRemaining(), 0);
  EXPECT_EQ(F(plug, M::lowShelf).getReachedParams()[0], 48000.0);
  // The band filters run only with "special" on, so their glide waits.
  EXPECT_EQ(F(plug, M::lowMidBand).getGlideRemaining(), 1024);
  Apply(plug, kSpecial, 1.0);
  // The waiting glide of 1024 samples starts to run now, and 1000 frames leave 24 of it.
  RunFrames(plug, 1000);
  EXPECT_EQ(F(plug, M::lowMidBand).getGlideRemaining(), 24);
  // A reset at an unchanged rate still restarts every glide in full.
  plug.ResetForSampleRate();
  EXPECT_EQ(F(plug, M::lowMidBand).getGlideRemaining(), 1024);
  EXPECT_EQ(F(plug, M::highPass).getGlideRemaining(), 512);
}

TEST(OrvekFilterBank, MappingRows)
{
  Orvek plug{IPlugInstanceInfo{}};
  // Rows run in sequence on one plug-in, with special off. A shelf gain cuts the companion bell
  // whatever its sign: 12 and -12 both give -3.4, and 6 gives -3.4 * 6 / 12 = -1.7. The band
  // filters take a third of the mid gain, so 6 becomes 2 and -9 becomes -3. Their Q slot runs from
  // 0 at a Q of 0.1 to 4 at a Q of 4.
  const struct {
    int param;
    double value;
    M member;
    int designParam;
    double expected;
  } cases[] = {
    {kHPFreq, 100, M::highPass, 2, 100},      {kLPFreq, 9000, M::lowPass, 2, 9000},
    {kLFGain, 12, M::lowShelf, 3, 12},        {kLFGain, 12, M::lowShelfBell, 4, -3.4},
    {kLFGain, -12, M::lowShelfBell, 4, -3.4}, {kLFGain, 6, M::lowShelfBell, 4, -1.7},
    {kLFGain, 0, M::lowShelfBell, 4, 0},      {kLFFreq, 300, M::lowShelf, 2, 300},
    {kLFFreq, 300, M::lowShelfBell, 2, 300},  {kLMFGain, 6, M::lowMidBell, 4, 6},
    {kLMFGain, 6, M::lowMidBand, 2, 2},       {kLMFFreq, 1500, M::lowMidBell, 2, 1500},
    {kLMFFreq, 1500, M::lowMidBand, 1, 1500}, {kLMFQ, 0.1, M::lowMidBand, 3, 0},
    {kLMFQ, 4, M::lowMidBand, 3, 4},          {kHMFGain, -9, M::highMidBell, 4, -9},
    {kHMFGain, -9, M::highMidBand, 2, -3},    {kHMFFreq, 5000, M::highMidBell, 2, 5000},
    {kHMFFreq, 5000, M::highMidBand, 1, 5000}, {kHMFQ, 4, M::highMidBand, 3, 4},
    {kHFGain, -12, M::highShelf, 3, -12},     {kHFGain, -12, M::highShelfBell, 4, -3.4},
    {kHFFreq, 12000, M::highShelf, 2, 12000}, {kHFFreq, 12000, M::highShelfBell, 2, 12000},
  };
  for (const auto& c : cases) {
    Apply(plug, c.param, c.value);
    EXPECT_NEAR(Target(plug, c.member, c.designParam), c.expected, 1e-12)
      << plug.GetParam(c.param)->GetNameForHost() << " = " << c.value;
  }
  // Neither the gain rows nor the frequency rows move the companion bells' bandwidth from its
  // initial 80.
  EXPECT_EQ(Target(plug, M::lowShelfBell, 3), 80.0);
  EXPECT_EQ(Target(plug, M::highShelfBell, 3), 80.0);
}

TEST(OrvekFilterBank, MidBellBandwidths)
{
  Orvek plug{IPlugInstanceInfo{}};
  // The stored values are still the defaults, but applying them replaces the bandwidth of 1000 set
  // at construction with the computed one, about 970.
  plug.ApplyParameterChange(kLMFQ);
  plug.ApplyParameterChange(kHMFQ);
  EXPECT_NEAR(Target(plug, M::lowMidBell, 3), 970.0008, 1e-4);
  EXPECT_EQ(Target(plug, M::highMidBell, 3), 970.0);
  EXPECT_NEAR(Target(plug, M::lowMidBand, 3), 4.0 * 1.9 / 3.9, 1e-12);
  // A frequency change alone leaves the bandwidth as last computed.
  Apply(plug, kLMFFreq, 2500.0);
  EXPECT_EQ(Target(plug, M::lowMidBell, 2), 2500.0);
  EXPECT_NEAR(Target(plug, M::lowMidBell, 3), 970.0008, 1e-4);
  // Applying Q recomputes the bandwidth with the frequency now stored, 2500. At the lowest Q the
  // result is negative, a setting that DegenerateSettingsStayFinite runs audio through.
  Apply(plug, kLMFQ, 0.1);
  EXPECT_NEAR(Target(plug, M::lowMidBell, 3), -10.0, 1e-9);
}

TEST(OrvekFilterBank, SpecialAddsOneDecibelOnTheNextGainChange)
{
  Orvek plug{IPlugInstanceInfo{}};
  Apply(plug, kLMFGain, 6.0);
  Apply(plug, kSpecial, 1.0);
  // Switching special on leaves the bell's target alone. The extra decibel enters when the gain is
  // next applied, 6 + 1 = 7, while the band filter stays at 6 / 3 = 2.
  EXPECT_EQ(Target(plug, M::lowMidBell, 4), 6.0);
  Apply(plug, kLMFGain, 6.0);
  EXPECT_EQ(Target(plug, M::lowMidBell, 4), 7.0);
  EXPECT_EQ(Target(plug, M::lowMidBand, 2), 2.0);
  Apply(plug, kHMFGain, 0.0);
  EXPECT_EQ(Target(plug, M::highMidBell, 4), 1.0);
  // A half counts as on, so the next gain change still gives 7.
  Apply(plug, kSpecial, 0.5);
  Apply(plug, kLMFGain, 6.0);
  EXPECT_EQ(Target(plug, M::lowMidBell, 4), 7.0);
}

TEST(OrvekFilterBank, IndicesWithoutARowChangeNothing)
{
  Orvek plug{IPlugInstanceInfo{}};
  const std::vector<double> before = AllTargets(plug);
  // 12 to 15 are parameters that no filter follows; -1, 16 and 1000 lie outside the 16 parameters
  // and have to be ignored.
  for (int idx : {12, 13, 14, 15, -1, 16, 1000}) plug.ApplyParameterChange(idx);
  EXPECT_EQ(AllTargets(plug), before);
  // Equal targets are not enough: a reset at an unchanged rate shows that a glide can restart
  // without a new target.
  for (int m = 0; m < OrvekInspector::kNumMembers; ++m)
    EXPECT_EQ(F(plug, static_cast<M>(m)).getGlideRemaining(), 0);
}

TEST(OrvekFilterBank, CompanionBellCutsAtTheHighMidFrequencyUntilItsShelfFrequencyIsApplied)
{
  Orvek plug{IPlugInstanceInfo{}};
  Apply(plug, kLFGain, 12.0);
  EXPECT_EQ(Target(plug, M::lowShelfBell, 2), 1000.0);
  EXPECT_EQ(Target(plug, M::lowShelfBell, 4), -3.4);
  // The stored default of 200 Hz reaches the bell when the frequency is applied; the gain change
  // before it left the initial 1000 in place.
  plug.ApplyParameterChange(kLFFreq);
  EXPECT_EQ(Target(plug, M::lowShelfBell, 2), 200.0);
}

TEST(OrvekFilterBank, HpFreqTouchesOnlyTheHighPass)
{
  Orvek plug{IPlugInstanceInfo{}};
  Apply(plug, kHPFreq, 300.0);
  for (int m = 0; m < OrvekInspector::kNumMembers; ++m)
    EXPECT_EQ(F(plug, static_cast<M>(m)).getGlideRemaining(), m == M::highPass ? 512 : 0) << m;
}

TEST(OrvekFilterBank, DegenerateSettingsStayFinite)
{
  Orvek plug{IPlugInstanceInfo{}};
  Apply(plug, kSpecial, 1.0);
  Apply(plug, kLMFFreq, 2500.0);
  Apply(plug, kLMFQ, 0.1);
  Apply(plug, kLMFGain, 12.0);
  Apply(plug, kHMFFreq, 7000.0);
  Apply(plug, kHMFQ, 0.1);
  Apply(plug, kHMFGain, -12.0);
  Apply(plug, kLMFFreq, 2500.0);
  // Half of 22050 is 11025, so the low pass, still at its default of 20000 Hz, is now set above
  // the highest frequency the signal can hold.
  plug.SetSampleRate(22050.0);
  plug.ResetForSampleRate();
  std::vector<double> in(4096), a(4096), b(4096);
  for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.3 * static_cast<double>(i));
  double* ins[] = {in.data(), in.data()};
  double* outs[] = {a.data(), b.data()};
  // 20 * 4096 = 81920 frames go far past the longest glide of 1024, which gives a slowly growing
  // output time to pass the limit of 100.
  for (int block = 0; block < 20; ++block) {
    plug.ProcessBlock(ins, outs, 4096);
    for (double v : a) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 100.0);
  }
}
