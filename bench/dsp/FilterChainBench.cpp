// Cost of the filter bank's ten smoothed filters on 512-frame stereo blocks at 48 kHz,
// beside a floor of ten plain direct-form-II biquads per channel on the same buffers.
// Every benchmark reports per_frame: the time per stereo frame.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dsp/DspFilters.h"

namespace {

constexpr int kFrames = 512;
constexpr int kFilters = 10;
constexpr double kRate = 48000.0;

using BandShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::BandShelf<1>, 2, Dsp::DirectFormII>;
using RbjBandShelf = Dsp::SmoothedFilterDesign<Dsp::RBJ::Design::BandShelf, 2, Dsp::DirectFormII>;
using LowShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::LowShelf<1>, 2, Dsp::DirectFormII>;
using HighShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::HighShelf<1>, 2, Dsp::DirectFormII>;
using LowPass = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::LowPass<1>, 2, Dsp::DirectFormII>;
using HighPass = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::HighPass<1>, 2, Dsp::DirectFormII>;

struct Setting {
  std::unique_ptr<Dsp::Filter> filter;
  Dsp::Params a;
  Dsp::Params b;
};

// The bank in its processing order (four Butterworth band shelves, two RBJ bells, the
// shelves and the passes), every band active with a few dB; `b` is a second setting to
// glide to and fro.
std::vector<Setting> makeChain() {
  std::vector<Setting> chain;
  auto add = [&](Dsp::Filter* filter, Dsp::Params a, Dsp::Params b) {
    chain.push_back({std::unique_ptr<Dsp::Filter>(filter), a, b});
  };
  add(new HighPass(512), {{kRate, 1, 40}}, {{kRate, 1, 60}});
  add(new LowPass(512), {{kRate, 1, 16000}}, {{kRate, 1, 12000}});
  add(new LowShelf(512), {{kRate, 1, 200, 4}}, {{kRate, 1, 300, -3}});
  add(new BandShelf(512), {{kRate, 1, 200, 80, -1.1}}, {{kRate, 1, 300, 80, -0.9}});
  add(new BandShelf(512), {{kRate, 1, 800, 600, 5}}, {{kRate, 1, 1200, 700, -4}});
  add(new RbjBandShelf(1024), {{kRate, 800, 1.7, 1.5}}, {{kRate, 1200, -1.3, 2}});
  add(new BandShelf(512), {{kRate, 1, 3000, 1500, -3}}, {{kRate, 1, 4000, 1200, 3}});
  add(new RbjBandShelf(1024), {{kRate, 3000, -1, 1.5}}, {{kRate, 4000, 1, 1}});
  add(new HighShelf(512), {{kRate, 1, 8000, 3}}, {{kRate, 1, 10000, -2}});
  add(new BandShelf(512), {{kRate, 1, 8000, 80, -0.85}}, {{kRate, 1, 10000, 80, -0.6}});
  for (Setting& s : chain) s.filter->setParams(s.a);
  return chain;
}

struct StereoBuffers {
  std::vector<double> source[2];
  std::vector<double> work[2];
  double* channels[2];

  explicit StereoBuffers(bool silent) {
    std::uint64_t seed = 0x9E3779B97F4A7C15u;
    for (int c = 0; c < 2; ++c) {
      source[c].resize(kFrames);
      work[c].resize(kFrames);
      for (double& x : source[c]) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        x = silent ? 0.0 : static_cast<double>(seed >> 11) * 0x1.0p-53 * 1.6 - 0.8;
      }
      channels[c] = work[c].data();
    }
  }
  void refill() {
    for (int c = 0; c < 2; ++c) std::copy(source[c].begin(), source[c].end(), work[c].begin());
  }
};

void reportPerFrame(benchmark::State& state) {
  state.counters["per_frame"] = benchmark::Counter(
      kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor: the chain's ten sections as full biquads, per channel, each a plain loop
// over the block, as ten filter objects would run them one after the other.
struct PlainSection {
  double b0, b1, b2, a1, a2;
  double v1 = 0.0, v2 = 0.0;

  double tick(double x) {
    const double w = x - a1 * v1 - a2 * v2;
    const double y = b0 * w + b1 * v1 + b2 * v2;
    v2 = v1;
    v1 = w;
    return y;
  }
};

struct PlainChain {
  std::array<PlainSection, kFilters> sections[2];

  PlainChain() {
    std::vector<Setting> chain = makeChain();
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < kFilters; ++i) {
        const Dsp::BiquadCoefficients& k = static_cast<Dsp::SmoothedFilter&>(*chain[i].filter).getCoefficients();
        sections[c][i] = {k.b0, k.b1, k.b2, k.a1, k.a2};
      }
  }
};

void BM_Floor(benchmark::State& state) {
  PlainChain plain;
  StereoBuffers buffers(false);
  for (auto _ : state) {
    buffers.refill();
    for (int c = 0; c < 2; ++c) {
      double* x = buffers.channels[c];
      for (PlainSection& s : plain.sections[c])
        for (int n = 0; n < kFrames; ++n) x[n] = s.tick(x[n]);
    }
    benchmark::DoNotOptimize(buffers.work[0].data());
    benchmark::DoNotOptimize(buffers.work[1].data());
    benchmark::ClobberMemory();
  }
  reportPerFrame(state);
}
BENCHMARK(BM_Floor);

// The same plain loop with the sections innermost: each sample runs through all ten,
// which lets the processor overlap the sections' recursions. The stricter floor.
void BM_FloorSectionsInner(benchmark::State& state) {
  PlainChain plain;
  StereoBuffers buffers(false);
  for (auto _ : state) {
    buffers.refill();
    for (int c = 0; c < 2; ++c) {
      double* x = buffers.channels[c];
      for (int n = 0; n < kFrames; ++n) {
        double v = x[n];
        for (PlainSection& s : plain.sections[c]) v = s.tick(v);
        x[n] = v;
      }
    }
    benchmark::DoNotOptimize(buffers.work[0].data());
    benchmark::DoNotOptimize(buffers.work[1].data());
    benchmark::ClobberMemory();
  }
  reportPerFrame(state);
}
BENCHMARK(BM_FloorSectionsInner);

void runChain(benchmark::State& state, bool glide, bool silentAfterLoud) {
  std::vector<Setting> chain = makeChain();
  StereoBuffers loud(false);
  StereoBuffers buffers(silentAfterLoud);
  if (silentAfterLoud) {
    for (int i = 0; i < 16; ++i) {
      loud.refill();
      for (Setting& s : chain) s.filter->process(kFrames, loud.channels);
    }
  }
  bool toB = true;
  for (auto _ : state) {
    if (glide) {
      for (Setting& s : chain) s.filter->setParams(toB ? s.b : s.a);
      toB = !toB;
    }
    buffers.refill();
    for (Setting& s : chain) s.filter->process(kFrames, buffers.channels);
    benchmark::DoNotOptimize(buffers.work[0].data());
    benchmark::DoNotOptimize(buffers.work[1].data());
    benchmark::ClobberMemory();
  }
  reportPerFrame(state);
}

// Loud noise through settled filters.
void BM_ChainSteady(benchmark::State& state) { runChain(state, false, false); }
// Every filter set anew before every block, so every frame is designed again.
void BM_ChainGliding(benchmark::State& state) { runChain(state, true, false); }
// Silence after loud noise: the histories decay towards zero, where denormal numbers
// would slow the recursions down.
void BM_ChainSilenceAfterLoud(benchmark::State& state) { runChain(state, false, true); }
BENCHMARK(BM_ChainSteady);
BENCHMARK(BM_ChainGliding);
BENCHMARK(BM_ChainSilenceAfterLoud);

}  // namespace
