/*
 * Feeds seeded noise through whole plug-in instances and compares the output with the input or
 * with a second render. ShapeEverything gives an instance a fixed setting, Render pushes one block
 * through it, and RenderWith does both on a new instance with one parameter overridden. The noise
 * repeats for a given seed, so many comparisons can demand exact equality. Filters carry state
 * from block to block, so tests that compare two instances must feed both the same sequence of
 * blocks.
 */
#include "core/Orvek.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {
// Two channels of noise in, two channels out, for direct ProcessBlock calls.
struct StereoBlock {
  // The fills 123.0 and 456.0 lie outside the noise range of -1 to 1, so a test can tell an output
  // buffer that was never written.
  explicit StereoBlock(int n, unsigned seed = 1) : in0(n), in1(n), out0(n, 123.0), out1(n, 456.0)
  {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (int i = 0; i < n; ++i) {
      in0[i] = dist(rng);
      in1[i] = dist(rng);
    }
  }
  double* ins[2] = {nullptr, nullptr};
  double* outs[2] = {nullptr, nullptr};
  // The pointers are taken anew on each call, so a copied block hands out its own buffers, not
  // those of the object it came from.
  double** Ins()
  {
    ins[0] = in0.data();
    ins[1] = in1.data();
    return ins;
  }
  double** Outs()
  {
    outs[0] = out0.data();
    outs[1] = out1.data();
    return outs;
  }
  int Frames() const { return static_cast<int>(in0.size()); }
  std::vector<double> in0, in1, out0, out1;
};

// A plug-in with every band doing something audible.
void ShapeEverything(Orvek& plug)
{
  const std::pair<int, double> settings[] = {
    {kHPFreq, 80.0},  {kLPFreq, 12000.0}, {kLFGain, 4.0},  {kLFFreq, 150.0}, {kLMFGain, -5.0}, {kLMFFreq, 700.0},
    {kLMFQ, 1.0},     {kHMFGain, 6.0},    {kHMFFreq, 3000.0}, {kHMFQ, 1.5},  {kHFGain, -3.0},  {kHFFreq, 9000.0},
  };
  for (const auto& [param, value] : settings) {
    plug.GetParam(param)->Set(value);
    plug.ApplyParameterChange(param);
  }
}

// Channel 0 comes first and channel 1 after it, so one comparison of results covers both channels.
std::vector<double> Render(Orvek& plug, StereoBlock& block)
{
  plug.ProcessBlock(block.Ins(), block.Outs(), block.Frames());
  std::vector<double> both = block.out0;
  both.insert(both.end(), block.out1.begin(), block.out1.end());
  return both;
}

// Each call starts from a new instance and the default seed, so two results of equal length can
// differ only through param and value.
std::vector<double> RenderWith(int param, double value, int frames = 2048)
{
  Orvek plug{IPlugInstanceInfo{}};
  ShapeEverything(plug);
  plug.GetParam(param)->Set(value);
  plug.ApplyParameterChange(param);
  StereoBlock block(frames);
  return Render(plug, block);
}
} // namespace

TEST(OrvekProcess, BypassGivesTheInputBitForBit)
{
  Orvek plug{IPlugInstanceInfo{}};
  ShapeEverything(plug);
  plug.GetParam(kBypass)->Set(1.0);
  plug.GetParam(kFace)->Set(1.0);
  plug.GetParam(kOutput)->Set(7.0);
  StereoBlock block(777);
  plug.ProcessBlock(block.Ins(), block.Outs(), block.Frames());
  EXPECT_EQ(block.out0, block.in0);
  EXPECT_EQ(block.out1, block.in1);
}

TEST(OrvekProcess, FiltersKeepRunningWhileBypassed)
{
  // A bypassed block advances the filters: afterwards the output matches a plug-in that
  // processed the same audio unbypassed.
  Orvek bypassed{IPlugInstanceInfo{}}, plain{IPlugInstanceInfo{}};
  ShapeEverything(bypassed);
  ShapeEverything(plain);
  StereoBlock first(600, 3), firstCopy(600, 3), second(600, 4), secondCopy(600, 4);
  bypassed.GetParam(kBypass)->Set(1.0);
  bypassed.ProcessBlock(first.Ins(), first.Outs(), 600);
  plain.ProcessBlock(firstCopy.Ins(), firstCopy.Outs(), 600);
  bypassed.GetParam(kBypass)->Set(0.0);
  EXPECT_EQ(Render(bypassed, second), Render(plain, secondCopy));
}

TEST(OrvekProcess, FaceNegatesExactly)
{
  const std::vector<double> normal = RenderWith(kFace, 0.0);
  const std::vector<double> inverted = RenderWith(kFace, 1.0);
  ASSERT_EQ(normal.size(), inverted.size());
  for (size_t i = 0; i < normal.size(); ++i) ASSERT_EQ(inverted[i], -normal[i]) << i;
}

TEST(OrvekProcess, OutputGainFactors)
{
  const std::vector<double> unity = RenderWith(kOutput, 0.0);
  // The factor is 10^(dB/20): 6 dB gives 10^0.3 = 1.99526, and -24 dB gives 10^-1.2 = 0.0630957.
  const struct {
    double db;
    double factor;
  } cases[] = {{6.0, 1.99526}, {-24.0, 0.0630957}, {12.0, 3.98107}};
  for (const auto& c : cases) {
    const std::vector<double> scaled = RenderWith(kOutput, c.db);
    // A stride of 97 samples the render sparsely. Samples near zero are skipped because dividing
    // by them would magnify rounding error beyond the tolerance.
    for (size_t i = 0; i < unity.size(); i += 97)
      if (std::fabs(unity[i]) > 1e-3) {
        ASSERT_NEAR(scaled[i] / unity[i], c.factor, 1e-5) << c.db;
      }
  }
  // +6 dB is not exactly a doubling.
  EXPECT_NE(RenderWith(kOutput, 6.0)[5], 2.0 * unity[5]);
}

TEST(OrvekProcess, SpecialSwitchesAtExactlyOneHalf)
{
  const std::vector<double> off = RenderWith(kSpecial, 0.0);
  EXPECT_EQ(RenderWith(kSpecial, 0.49), off);
  EXPECT_NE(RenderWith(kSpecial, 0.5), off);
}

TEST(OrvekProcess, ZeroFramesTouchNothing)
{
  Orvek a{IPlugInstanceInfo{}}, b{IPlugInstanceInfo{}};
  ShapeEverything(a);
  ShapeEverything(b);
  StereoBlock block(64);
  // Neither a zero nor a negative count may write output or advance the filters. The intact fills
  // show the first, and the equal renders of a and b below show the second.
  a.ProcessBlock(block.Ins(), block.Outs(), 0);
  a.ProcessBlock(block.Ins(), block.Outs(), -5);
  EXPECT_EQ(block.out0, std::vector<double>(64, 123.0));
  EXPECT_EQ(block.out1, std::vector<double>(64, 456.0));
  StereoBlock x(512, 9), y(512, 9);
  EXPECT_EQ(Render(a, x), Render(b, y));
}

TEST(OrvekProcess, InPlaceHostBuffersStillBypassToTheInput)
{
  Orvek plug{IPlugInstanceInfo{}};
  ShapeEverything(plug);
  plug.GetParam(kBypass)->Set(1.0);
  StereoBlock block(300);
  // The same pointers serve as input and output, so the input is overwritten during the call;
  // block keeps the untouched copy to compare with.
  std::vector<double> io0 = block.in0, io1 = block.in1;
  double* io[] = {io0.data(), io1.data()};
  plug.ProcessHostBlock(io, 2, io, 2, 300);
  EXPECT_EQ(io0, block.in0);
  EXPECT_EQ(io1, block.in1);
}

TEST(OrvekProcess, MonoHostProcessesSilenceOnTheSecondChannel)
{
  Orvek plug{IPlugInstanceInfo{}};
  ShapeEverything(plug);
  plug.SetInputChannelConnections(1, 1, false);
  plug.SetOutputChannelConnections(1, 1, false);
  std::vector<float> in(256, 0.5f), out(256, 0.f);
  const float* ins[] = {in.data()};
  float* outs[] = {out.data()};
  plug.ProcessHostBlock(ins, 1, outs, 1, 256);
  EXPECT_NE(out[100], 0.f);
  for (float v : out) EXPECT_TRUE(std::isfinite(v));
}
