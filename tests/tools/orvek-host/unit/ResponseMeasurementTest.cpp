// The measurement against a stand-in plug-in whose response is known in closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "tools/orvek-host/ResponseMeasurement.h"

namespace {

// Channel 0: one-pole low-pass y = (1 - p) x + p y; channel 1: the same at half the level.
class OnePole final : public PluginInstance {
public:
  // The filter and AnalyticDb share this pole, so the expected curve follows if it is changed. It
  // has to stay below 1, or the output would not settle.
  static constexpr double kPole = 0.9;

  static double AnalyticDb(double hz, double rate, int channel)
  {
    // A delay of one sample multiplies a sine by this factor, so y = (1 - p) x + p y turns into (1
    // - p) / (1 - p z). At 0 Hz z is 1 and the gain is 0.1 / 0.1, or 0 dB; channel 1 then sits at
    // 20 log10(0.5), about -6.02 dB.
    const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * hz / rate);
    const double magnitude = std::abs((1.0 - kPole) / (1.0 - kPole * z)) * (channel == 0 ? 1.0 : 0.5);
    return 20.0 * std::log10(magnitude);
  }

  std::string Description() override { return "one pole"; }
  std::vector<ParameterInfo> Parameters() override { return {}; }
  bool SetParameterFromText(const ParameterInfo&, const std::string&, bool, double) override { return false; }
  void Start(const ProcessSetup& setup) override
  {
    this->setup = setup;
    started = true;
    ++starts;
    state[0] = state[1] = 0.0;
  }
  void Process(const double* const* in, double* const* out, int n) override
  {
    EXPECT_TRUE(started);
    // A block may be shorter than Start announced, but not longer.
    EXPECT_LE(n, setup.maxBlockSize);
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < n; ++i) {
        state[c] = (1.0 - kPole) * in[c][i] + kPole * state[c];
        out[c][i] = state[c] * (c == 0 ? 1.0 : 0.5);
      }
  }
  void Stop() override { started = false; }
  PluginState SaveState() override { return {}; }
  void LoadState(const PluginState&) override {}

  ProcessSetup setup;
  bool started = false;
  int starts = 0;
  double state[2] = {0.0, 0.0};
};

class MeasurementTest : public ::testing::TestWithParam<MeasureMethod> {};

TEST_P(MeasurementTest, MatchesTheAnalyticResponse)
{
  OnePole plugin;
  MeasureOptions options;
  options.method = GetParam();
  options.sampleRate = 44100.0;
  options.blockSize = 300;
  options.points = 40;
  double lastProgress = 0.0;
  const MeasuredResponse response = MeasureResponse(plugin, options, [&](double f) {
    // Progress may repeat a value but may not go back, and it has to end at 1.
    EXPECT_GE(f, lastProgress);
    lastProgress = f;
  });
  EXPECT_DOUBLE_EQ(lastProgress, 1.0);
  EXPECT_FALSE(plugin.started);
  // Both methods have to finish within one Start and leave the plug-in stopped.
  EXPECT_EQ(plugin.starts, 1);
  EXPECT_EQ(plugin.setup.channels, 2);
  ASSERT_EQ(response.frequencies.size(), 40u);
  EXPECT_DOUBLE_EQ(response.frequencies.front(), 20.0);
  EXPECT_DOUBLE_EQ(response.frequencies.back(), 20000.0);
  for (int c = 0; c < 2; ++c)
    for (size_t k = 0; k < response.frequencies.size(); ++k)
      EXPECT_NEAR(response.gainDb[c][k], OnePole::AnalyticDb(response.frequencies[k], 44100.0, c), 0.01)
        << response.frequencies[k] << " Hz, channel " << c;
}

INSTANTIATE_TEST_SUITE_P(Methods, MeasurementTest, ::testing::Values(MeasureMethod::kImpulse, MeasureMethod::kSweep));

TEST(Measurement, RefusesARateTooLowForTheBand)
{
  OnePole plugin;
  MeasureOptions options;
  options.sampleRate = 32000.0;
  EXPECT_ANY_THROW(MeasureResponse(plugin, options));
  // With no band set the request reaches 20000 Hz, as the test above shows, but a rate of 32000 Hz
  // carries nothing above 16000 Hz. The refusal has to come before Start.
  EXPECT_EQ(plugin.starts, 0);
}

TEST(Measurement, LogFrequenciesAreEvenlySpacedInRatio)
{
  const std::vector<double> f = LogFrequencies(20.0, 20000.0, 4);
  ASSERT_EQ(f.size(), 4u);
  EXPECT_DOUBLE_EQ(f[0], 20.0);
  // Three steps cover a ratio of 1000, so each one multiplies by 10.
  EXPECT_NEAR(f[1], 200.0, 1e-9);
  EXPECT_NEAR(f[2], 2000.0, 1e-9);
  EXPECT_DOUBLE_EQ(f[3], 20000.0);
}

} // namespace
