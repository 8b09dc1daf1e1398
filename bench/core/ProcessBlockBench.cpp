// Orvek::ProcessBlock at 48 kHz on 512-frame blocks of stereo noise with every band active,
// beside a floor of ten plain direct-form-II biquads per channel on the same buffers (the
// same coefficients). Every benchmark reports ns_per_frame per stereo frame; divide by the
// floor's figure of the same run for the ratio.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/core/OrvekInspector.h"

namespace {
constexpr int kFrames = 512;

struct Noise {
  std::vector<double> source[2], in[2], out[2];
  double* ins[2];
  double* outs[2];
  explicit Noise(bool silent)
  {
    // The fixed seed gives every Noise(false) the same samples, so benchmarks share one input; it
    // runs on from channel 0 into channel 1, so the two channels differ.
    uint64_t seed = 0x2545F4914F6CDD1Du;
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < kFrames; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits, which a double holds exactly, become a fraction below 1 and then a
        // sample within about 0.8 of zero: a shifted seed of 2^52 gives 0.5, then 0.5 * 1.6 - 0.8
        // = 0.
        source[c].push_back(silent ? 0.0 : static_cast<double>(seed >> 11) * 0x1.0p-53 * 1.6 - 0.8);
      }
      in[c] = source[c];
      out[c].assign(kFrames, 0.0);
      // Taken once the vectors have their final size: growing one later would leave its pointer
      // dangling, and a copied Noise would still point into the original's buffers.
      ins[c] = in[c].data();
      outs[c] = out[c].data();
    }
  }
};

// A shift moves four settings: 5.0 takes kHPFreq from 40 to 45, kLFFreq from 200 to 205, kHFFreq
// from 8000 to 8005 and kHMFGain from -3 to -2.95.
void SetActive(Orvek& plug, bool special, double shift = 0.0)
{
  const std::pair<int, double> settings[] = {
    {kHPFreq, 40.0 + shift}, {kLPFreq, 16000.0},  {kLFGain, 4.0},     {kLFFreq, 200.0 + shift},
    {kLMFGain, 5.0},         {kLMFFreq, 800.0},   {kLMFQ, 1.2},       {kHMFGain, -3.0 + shift * 0.01},
    {kHMFFreq, 3000.0},      {kHMFQ, 1.5},        {kHFGain, 3.0},     {kHFFreq, 8000.0 + shift},
    {kSpecial, special ? 1.0 : 0.0},
  };
  for (const auto& [param, value] : settings) {
    plug.GetParam(param)->Set(value);
    plug.ApplyParameterChange(param);
  }
}

void Settle(Orvek& plug, Noise& noise)
{
  for (int i = 0; i < 8; ++i) plug.ProcessBlock(noise.ins, noise.outs, kFrames);
}

void ReportPerFrame(benchmark::State& state)
{
  state.counters["ns_per_frame"] =
    benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Run(benchmark::State& state, bool special, bool glide, bool silentAfterLoud)
{
  Orvek plug{IPlugInstanceInfo{}};
  plug.SetSampleRate(48000.0);
  plug.ResetForSampleRate();
  SetActive(plug, special);
  Noise loud(false);
  Settle(plug, loud);
  // Only the input is new: plug keeps the state the loud blocks left, so silence is timed on
  // filters that have just carried noise.
  Noise noise(silentAfterLoud);
  bool flip = false;
  for (auto _ : state) {
    if (glide) {
      // These changes sit inside the timed loop, so their cost counts too. The first pass applies
      // shift 0, then 5 and 0 alternate.
      for (int p = 0; p < kOutput; ++p) plug.ApplyParameterChange(p);
      SetActive(plug, special, flip ? 5.0 : 0.0);
      flip = !flip;
    }
    plug.ProcessBlock(noise.ins, noise.outs, kFrames);
    benchmark::DoNotOptimize(noise.out[0].data());
    benchmark::ClobberMemory();
  }
  ReportPerFrame(state);
}

struct PlainSection {
  double b0, b1, b2, a1, a2;
  double v1 = 0.0, v2 = 0.0;
};

void BM_Floor(benchmark::State& state)
{
  Orvek plug{IPlugInstanceInfo{}};
  plug.SetSampleRate(48000.0);
  plug.ResetForSampleRate();
  SetActive(plug, true);
  Noise noise(false);
  // Must come before the coefficients are read below, so that they are taken after eight processed
  // blocks and not straight after the parameter change.
  Settle(plug, noise);
  std::array<PlainSection, OrvekInspector::kNumMembers> sections[2];
  for (int c = 0; c < 2; ++c)
    for (int m = 0; m < OrvekInspector::kNumMembers; ++m) {
      const Dsp::BiquadCoefficients& k = OrvekInspector::Get(plug, static_cast<OrvekInspector::Member>(m)).getCoefficients();
      sections[c][static_cast<size_t>(m)] = {k.b0, k.b1, k.b2, k.a1, k.a2};
    }
  for (auto _ : state) {
    for (int c = 0; c < 2; ++c) {
      const double* x = noise.in[c].data();
      double* y = noise.out[c].data();
      // The sections work in place on y, so each iteration starts from a fresh copy of the input;
      // otherwise the last output would be filtered again.
      for (int n = 0; n < kFrames; ++n) y[n] = x[n];
      for (PlainSection& s : sections[c])
        for (int n = 0; n < kFrames; ++n) {
          // With zero histories, an input of 1 then 0 gives w = 1, y = b0, then w = -a1, y = b1 -
          // a1 * b0.
          const double w = y[n] - s.a1 * s.v1 - s.a2 * s.v2;
          y[n] = s.b0 * w + s.b1 * s.v1 + s.b2 * s.v2;
          s.v2 = s.v1;
          s.v1 = w;
        }
    }
    benchmark::DoNotOptimize(noise.out[0].data());
    benchmark::ClobberMemory();
  }
  ReportPerFrame(state);
}

void BM_ProcessBlockSteady(benchmark::State& state) { Run(state, false, false, false); }
void BM_ProcessBlockSteadySpecial(benchmark::State& state) { Run(state, true, false, false); }
void BM_ProcessBlockGlidingSpecial(benchmark::State& state) { Run(state, true, true, false); }
// Same arguments as BM_ProcessBlockSteadySpecial; BM_ProcessBlockSilenceAfterLoud differs from it
// only in its silent input.
void BM_ProcessBlockLoud(benchmark::State& state) { Run(state, true, false, false); }
void BM_ProcessBlockSilenceAfterLoud(benchmark::State& state) { Run(state, true, false, true); }
} // namespace

BENCHMARK(BM_Floor);
BENCHMARK(BM_ProcessBlockSteady);
BENCHMARK(BM_ProcessBlockSteadySpecial);
BENCHMARK(BM_ProcessBlockGlidingSpecial);
BENCHMARK(BM_ProcessBlockLoud);
BENCHMARK(BM_ProcessBlockSilenceAfterLoud);
