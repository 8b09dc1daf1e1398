// Processing set up at any rate hosts try, from 1 kHz to 1.5 MHz: every filter stays finite
// and stable, and a frequency at or above Nyquist is designed just below it.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/dsp/DesignLimits.h"
#include "tests/vst3/VST3HostTest.h"
#include "tests/vst3/VST3TestBlocks.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostAudioBlock;
using vst3host::HostParameterChanges;

constexpr int32 kMaxBlock = 4096;
const double kRates[] = {1000.0, 8000.0, 22050.0, 32000.0, 44100.0, 96000.0, 192000.0, 768000.0, 1500000.0};

class VST3SampleRateTest : public VST3HostTest, public ::testing::WithParamInterface<double> {
protected:
  std::unique_ptr<vst3host::PluginInstance> PreparedAt(double rate)
  {
    auto instance = CreateInitialized();
    EXPECT_EQ(instance->Prepare(rate, kMaxBlock, kSample64), kResultOk);
    return instance;
  }

  // Runs a two-channel signal (the same on both channels) through the instance.
  static std::vector<double> Render(vst3host::PluginInstance& instance, const std::vector<double>& input)
  {
    std::vector<double> output(input.size());
    for (size_t offset = 0; offset < input.size(); offset += kMaxBlock) {
      const int n = static_cast<int>(std::min<size_t>(kMaxBlock, input.size() - offset));
      HostAudioBlock<double> block(n, {2}, {2});
      for (int c = 0; c < 2; ++c) std::copy_n(input.begin() + static_cast<long>(offset), n, block.In(0).Channel(c).begin());
      EXPECT_EQ(instance.Process(block.Data()), kResultOk);
      std::copy_n(block.Out(0).Channel(0).begin(), n, output.begin() + static_cast<long>(offset));
    }
    return output;
  }
};

// Every parameter at one end of its range, "special" on, bypass and polarity off.
void SetAllToEnd(vst3host::PluginInstance& instance, double end)
{
  HostParameterChanges changes;
  for (ParamID id = 0; id < 13; ++id) changes.Add(id, {{0, end}});
  changes.Add(14, {{0, 1.0}});
  ASSERT_EQ(Flush(instance, changes), kResultOk);
}

TEST_P(VST3SampleRateTest, ExtremeSettingsStayFiniteAndDecay)
{
  const double rate = GetParam();
  for (double end : {0.0, 1.0}) {
    auto instance = PreparedAt(rate);
    SetAllToEnd(*instance, end);
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> signal(static_cast<size_t>(std::max(0.05 * rate, 8192.0)));
    for (double& s : signal) s = dist(rng);
    const std::vector<double> loud = Render(*instance, signal);
    double peak = 0.0;
    for (double s : loud) {
      ASSERT_TRUE(std::isfinite(s)) << rate << " Hz, end " << end;
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_GT(peak, 0.0);
    // Long enough for every mode of a rate from 8 kHz up to fall by many orders of magnitude.
    const size_t tailLength = std::max<size_t>(131072, static_cast<size_t>(0.25 * rate));
    const std::vector<double> tail = Render(*instance, std::vector<double>(tailLength));
    double middle = 0.0, last = 0.0;
    for (size_t i = 0; i < tail.size(); ++i) {
      ASSERT_TRUE(std::isfinite(tail[i])) << rate << " Hz, end " << end;
      if (i >= tail.size() / 2 && i < tail.size() / 2 + kMaxBlock) middle = std::max(middle, std::abs(tail[i]));
      if (i + kMaxBlock >= tail.size()) last = std::max(last, std::abs(tail[i]));
    }
    // Stable: the ringing dies away instead of holding or growing, until it is lost in the
    // filters' floor against denormal numbers, far below the signal.
    EXPECT_TRUE(last < middle || last < 1e-6 * peak) << rate << " Hz, end " << end << ": " << middle << " then " << last;
    // Below about 4 kHz the companion bells' upper band edge is held just under Nyquist,
    // which leaves a pole within 1e-8 of the unit circle: stable, but it rings for ~1e8 samples.
    if (rate >= 8000.0) {
      EXPECT_LT(last, 1e-6 * peak) << rate << " Hz, end " << end;
    }
  }
}

// At the defaults only the high-pass at 20 Hz and the low-pass at 20 kHz shape the
// magnitude (shelves at 0 dB are all-passes, bells at 0 dB wires), so the gain of a sine is
// |HP| |LP| of the first-order bilinear designs, the low-pass cutoff limited below Nyquist.
TEST_P(VST3SampleRateTest, DefaultChainMatchesTheDesignsWithTheirCutoffsLimitedBelowNyquist)
{
  const double rate = GetParam();
  auto instance = PreparedAt(rate);
  const double kRatios[] = {0.3, 0.45};
  const double maxRatio = Dsp::DesignLimits::kMaxFrequencyRatio;
  auto expectedGain = [&](double ratio) {
    const double t = std::tan(std::numbers::pi * ratio);
    const double kHP = std::tan(std::numbers::pi * std::min(20.0 / rate, maxRatio));
    const double kLP = std::tan(std::numbers::pi * std::min(20000.0 / rate, maxRatio));
    return (t / std::hypot(t, kHP)) * (kLP / std::hypot(t, kLP));
  };
  // Both sines complete whole periods over any multiple of 20 samples.
  const size_t settle = static_cast<size_t>(25.0 * rate / (2.0 * std::numbers::pi * 20.0)) + 2048;
  const size_t window = 20000;
  std::vector<double> signal(settle + window);
  for (size_t n = 0; n < signal.size(); ++n)
    for (double ratio : kRatios) signal[n] += 0.4 * std::sin(2.0 * std::numbers::pi * ratio * static_cast<double>(n));
  const std::vector<double> output = Render(*instance, signal);
  for (double ratio : kRatios) {
    double re = 0.0, im = 0.0;
    for (size_t n = settle; n < signal.size(); ++n) {
      const double phase = 2.0 * std::numbers::pi * ratio * static_cast<double>(n);
      re += output[n] * std::sin(phase);
      im += output[n] * std::cos(phase);
    }
    const double gain = 2.0 * std::hypot(re, im) / static_cast<double>(window) / 0.4;
    EXPECT_NEAR(gain, expectedGain(ratio), 1e-6) << rate << " Hz, sine at " << ratio << " of the rate";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, VST3SampleRateTest, ::testing::ValuesIn(kRates));

} // namespace
} // namespace vst3test
