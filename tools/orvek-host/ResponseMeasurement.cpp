/*
 * Measures the gain of a plug-in instance in dB at logarithmically spaced frequencies, for two
 * channels fed the same signal. MeasureResponse starts the instance, lets it settle on silence,
 * and then takes one of two ways: a single impulse whose response is summed at each frequency, or
 * a sine for each frequency whose output is compared with its input. The signals go through Run,
 * which cuts them into blocks and checks for interrupts. The instance is not restarted between
 * runs, so what one run leaves in it carries into the next.
 */
#include "tools/orvek-host/ResponseMeasurement.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/Interrupt.h"

namespace {

// Run lists its channel pointers one by one, so a change here needs a change there too.
constexpr int kChannels = 2;
constexpr int kImpulsePoints = 400;
constexpr int kSweepPoints = 121;  // twelve per octave over 20 Hz to 20 kHz
// Silence first: a parameter change glides over at most 1024 samples.
constexpr double kSettleSeconds = 0.25;
// Whatever still rings after this time is cut from the impulse response.
constexpr double kImpulseSeconds = 1.5;
// The result is a ratio, so for a linear plug-in this level cancels out; it matters where the gain
// depends on level.
constexpr double kSweepAmplitude = 0.25;
constexpr double kToneSettleSeconds = 0.2;
constexpr double kToneMeasureSeconds = 0.1;
constexpr double kToneMinPeriods = 8.0;
constexpr double kFloorDb = -240.0;

double ToDb(double magnitude) { return magnitude > 0.0 ? std::max(kFloorDb, 20.0 * std::log10(magnitude)) : kFloorDb; }

// Runs a signal through the instance in blocks; source(c, i) gives input sample i of channel c
// (counting from the first sample of this run), sink(c, i, value) takes the output.
template <class Source, class Sink>
void Run(PluginInstance& instance, int blockSize, int64_t frames, Source source, Sink sink)
{
  // Allocated once at the full block size; a short last block uses only the first n samples.
  std::vector<std::vector<double>> in(kChannels, std::vector<double>(static_cast<size_t>(blockSize)));
  std::vector<std::vector<double>> out(kChannels, std::vector<double>(static_cast<size_t>(blockSize)));
  const double* inPtrs[kChannels] = {in[0].data(), in[1].data()};
  double* outPtrs[kChannels] = {out[0].data(), out[1].data()};
  for (int64_t start = 0; start < frames; start += blockSize) {
    ThrowIfInterrupted();
    const int n = static_cast<int>(std::min<int64_t>(blockSize, frames - start));
    // Both channels must be filled before Process, which takes them together.
    for (int c = 0; c < kChannels; ++c)
      for (int i = 0; i < n; ++i) in[static_cast<size_t>(c)][static_cast<size_t>(i)] = source(c, start + i);
    instance.Process(inPtrs, outPtrs, n);
    for (int c = 0; c < kChannels; ++c)
      for (int i = 0; i < n; ++i) sink(c, start + i, out[static_cast<size_t>(c)][static_cast<size_t>(i)]);
  }
}

void Settle(PluginInstance& instance, const MeasureOptions& options)
{
  const auto frames = static_cast<int64_t>(std::ceil(kSettleSeconds * options.sampleRate));
  // The output is thrown away; what counts is the state the instance is left in.
  Run(instance, options.blockSize, frames, [](int, int64_t) { return 0.0; }, [](int, int64_t, double) {});
}

MeasuredResponse MeasureImpulse(PluginInstance& instance, const MeasureOptions& options, std::vector<double> frequencies,
                                const std::function<void(double)>& progress)
{
  const auto length = static_cast<int64_t>(std::ceil(kImpulseSeconds * options.sampleRate));
  std::vector<std::vector<double>> response(kChannels, std::vector<double>(static_cast<size_t>(length)));
  // The input is a single 1 at sample 0, so the output samples are the impulse response itself and
  // need no division by the input.
  Run(instance, options.blockSize, length, [](int, int64_t i) { return i == 0 ? 1.0 : 0.0; },
      [&](int c, int64_t i, double v) { response[static_cast<size_t>(c)][static_cast<size_t>(i)] = v; });
  // The impulse run counts as the first half of the work, the sums below as the second.
  if (progress) progress(0.5);

  MeasuredResponse result;
  result.sampleRate = options.sampleRate;
  result.gainDb.assign(kChannels, {});
  for (size_t k = 0; k < frequencies.size(); ++k) {
    ThrowIfInterrupted();
    // Radians per sample: 1000 Hz at 48000 Hz gives about 0.131.
    const double omega = 2.0 * std::numbers::pi * frequencies[k] / options.sampleRate;
    for (int c = 0; c < kChannels; ++c) {
      // H(e^jw) = sum h[n] e^-jwn, with the phasor renewed every 4096 steps against drift.
      const std::vector<double>& h = response[static_cast<size_t>(c)];
      std::complex<double> sum = 0.0;
      const std::complex<double> step = std::polar(1.0, -omega);
      std::complex<double> phasor = 1.0;
      for (size_t n = 0; n < h.size(); ++n) {
        if ((n & 4095) == 0) phasor = std::polar(1.0, -omega * static_cast<double>(n));
        sum += h[n] * phasor;
        // Advanced after use, so that phasor belongs to sample n in the sum. One multiplication
        // replaces a sine and a cosine per sample.
        phasor *= step;
      }
      result.gainDb[static_cast<size_t>(c)].push_back(ToDb(std::abs(sum)));
    }
    if (progress) progress(0.5 + 0.5 * static_cast<double>(k + 1) / static_cast<double>(frequencies.size()));
  }
  result.frequencies = std::move(frequencies);
  return result;
}

MeasuredResponse MeasureSweep(PluginInstance& instance, const MeasureOptions& options, std::vector<double> frequencies,
                              const std::function<void(double)>& progress)
{
  MeasuredResponse result;
  result.sampleRate = options.sampleRate;
  result.gainDb.assign(kChannels, {});
  for (size_t k = 0; k < frequencies.size(); ++k) {
    const double f = frequencies[k];
    const double omega = 2.0 * std::numbers::pi * f / options.sampleRate;
    const double period = options.sampleRate / f;
    // Low tones need more than the fixed times. At 48000 Hz a 20 Hz tone has a period of 2400
    // samples and is measured over 19200, eight periods, where a 1000 Hz tone takes 4800.
    const auto settle = static_cast<int64_t>(std::ceil(std::max(kToneSettleSeconds * options.sampleRate, 4.0 * period)));
    const auto measure =
      static_cast<int64_t>(std::ceil(std::max(kToneMeasureSeconds * options.sampleRate, kToneMinPeriods * period)));
    // Hann-weighted correlation of input and output with the tone: the ratio of the two is the
    // complex gain, and the window keeps the tone's mirror image out of it.
    std::complex<double> inSum[kChannels] = {};
    std::complex<double> outSum[kChannels] = {};
    // Each tone starts again at phase zero; the settling part absorbs the jump from the tone
    // before.
    auto tone = [&](int64_t i) { return kSweepAmplitude * std::sin(omega * static_cast<double>(i)); };
    auto weight = [&](int64_t i) {
      // Rises from 0 at the first measured sample to 1 in the middle and falls back towards 0.
      return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i - settle) / static_cast<double>(measure));
    };
    // Settling and measuring share one run, so the tone goes on without a break between them.
    Run(instance, options.blockSize, settle + measure, [&](int, int64_t i) { return tone(i); },
        [&](int c, int64_t i, double v) {
          if (i < settle) return;
          const std::complex<double> basis = weight(i) * std::polar(1.0, -omega * static_cast<double>(i));
          outSum[c] += v * basis;
          // The input gets the same weights and basis as the output, so amplitude and window
          // length cancel in the ratio.
          inSum[c] += tone(i) * basis;
        });
    // An output at half the input's level gives 0.5, about -6.02 dB. The magnitude drops the
    // phase, so a delay in the plug-in does not change the gain by itself.
    for (int c = 0; c < kChannels; ++c) result.gainDb[static_cast<size_t>(c)].push_back(ToDb(std::abs(outSum[c] / inSum[c])));
    if (progress) progress(static_cast<double>(k + 1) / static_cast<double>(frequencies.size()));
  }
  result.frequencies = std::move(frequencies);
  return result;
}

} // namespace

std::vector<double> LogFrequencies(double lowHz, double highHz, int count)
{
  std::vector<double> frequencies;
  // A single point would divide by zero below.
  if (count < 2) return {lowHz};
  const double ratio = std::log(highHz / lowHz);
  // Four points from 20 to 20000 give 20, 200, 2000 and 20000. The last one is highHz itself, so
  // rounding cannot carry it past the limit the caller checked. Both ends must be above zero for
  // the logarithm.
  for (int k = 0; k < count; ++k)
    frequencies.push_back(k == count - 1 ? highHz : lowHz * std::exp(ratio * k / (count - 1)));
  return frequencies;
}

MeasuredResponse MeasureResponse(PluginInstance& instance, const MeasureOptions& options,
                                 const std::function<void(double)>& progress)
{
  const double nyquist = options.sampleRate / 2.0;
  // Equality is refused too: at exactly half the sample rate the sine's samples all fall on its
  // zeros, leaving no input to compare with. At 48000 Hz, 20000 passes and 24000 does not.
  if (options.highHz >= nyquist)
    throw HostError("a response up to " + std::to_string(static_cast<int>(options.highHz)) +
                    " Hz needs a sample rate above " + std::to_string(static_cast<int>(2 * options.highHz)) + " Hz");
  // Zero or less picks the method's default. The sweep has fewer points because each one costs a
  // run of its own.
  const int points = options.points > 0 ? options.points
                                        : (options.method == MeasureMethod::kImpulse ? kImpulsePoints : kSweepPoints);
  std::vector<double> frequencies = LogFrequencies(options.lowHz, options.highHz, points);

  ProcessSetup setup;
  setup.sampleRate = options.sampleRate;
  setup.maxBlockSize = options.blockSize;
  setup.channels = kChannels;
  setup.sampleSize = options.sampleSize;
  instance.Start(setup);
  Settle(instance, options);
  // No Stop comes between settling and measuring, so the measurement starts from the settled
  // state. Only the chosen branch is evaluated, so frequencies is moved once.
  MeasuredResponse result = options.method == MeasureMethod::kImpulse
                              ? MeasureImpulse(instance, options, std::move(frequencies), progress)
                              : MeasureSweep(instance, options, std::move(frequencies), progress);
  instance.Stop();
  return result;
}
