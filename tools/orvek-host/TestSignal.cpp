/*
 * Builds test signals as samples in doubles, one vector per channel. MakeSignal checks the recipe,
 * sizes the channels and fills them one after another. The sweep, noise and fade helpers work on a
 * range from begin up to but not including end, which lets the demo join two signals in one
 * buffer. Sine and sweep come out the same in both channels, while noise adds the channel number
 * to its seed.
 */
#include "tools/orvek-host/TestSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/orvek-host/HostError.h"

namespace {

constexpr double kSweepLowHz = 20.0;
constexpr double kSweepHighHz = 20000.0;
// Short fades keep the file's ends from clicking.
constexpr double kFadeSeconds = 0.01;

// A small generator of uniform numbers in [-1, 1); the same seed gives the same noise everywhere.
class Noise {
public:
  // A state of zero would stay zero through all the shifts and xors, so seed 0 is replaced and
  // gives the same noise as seed 1.
  explicit Noise(uint32_t seed) : mState(seed ? seed : 1) {}
  double Next()
  {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // Maps the 32-bit state to the range around zero: 2147483648 gives 0.
    return static_cast<double>(mState) / 2147483648.0 - 1.0;
  }

private:
  uint32_t mState;
};

// Paul Kellet's economy filter: white noise to -3 dB per octave within half a dB.
class PinkFilter {
public:
  // Each output depends on the earlier inputs through the three running sums, so samples must be
  // fed in order and each signal needs a fresh filter.
  double Process(double white)
  {
    b0 = 0.99765 * b0 + white * 0.0990460;
    b1 = 0.96300 * b1 + white * 0.2965164;
    b2 = 0.57000 * b2 + white * 1.0526913;
    return b0 + b1 + b2 + white * 0.1848;
  }

private:
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
};

void Sine(std::vector<double>& out, double rate, double frequency, double amplitude)
{
  const double omega = 2.0 * std::numbers::pi * frequency / rate;
  // The phase starts at zero; 1000 Hz at 48000 Hz takes 48 samples a cycle, with the first peak at
  // sample 12.
  for (size_t i = 0; i < out.size(); ++i) out[i] = amplitude * std::sin(omega * static_cast<double>(i));
}

void Sweep(std::vector<double>& out, size_t begin, size_t end, double rate, double amplitude)
{
  // Exponential sweep: phase 2 pi f0 T / ln(f1/f0) (e^(t ln(f1/f0) / T) - 1).
  const double duration = static_cast<double>(end - begin) / rate;
  // k is ln(1000), about 6.91. The frequency at time t is 20 e^(t k / duration), so halfway
  // through the sweep it is about 632 Hz.
  const double k = std::log(kSweepHighHz / kSweepLowHz);
  for (size_t i = begin; i < end; ++i) {
    const double t = static_cast<double>(i - begin) / rate;
    const double phase = 2.0 * std::numbers::pi * kSweepLowHz * duration / k * (std::exp(t * k / duration) - 1.0);
    out[i] = amplitude * std::sin(phase);
  }
}

void Pink(std::vector<double>& out, size_t begin, size_t end, double rms, uint32_t seed)
{
  Noise noise(seed);
  PinkFilter filter;
  double sumSquares = 0.0;
  for (size_t i = begin; i < end; ++i) {
    out[i] = filter.Process(noise.Next());
    sumSquares += out[i] * out[i];
  }
  // The filter's gain is not known beforehand, so the first pass measures the rms and the second
  // scales to the wanted one. An empty range gives 0 and skips the scaling. Peaks beyond full
  // scale are clipped, which can leave the rms slightly lower.
  const double measured = end > begin ? std::sqrt(sumSquares / static_cast<double>(end - begin)) : 0.0;
  if (measured > 0.0)
    for (size_t i = begin; i < end; ++i) out[i] = std::clamp(out[i] * rms / measured, -1.0, 1.0);
}

void Fade(std::vector<double>& out, size_t begin, size_t end, size_t length)
{
  // At most half the range, so the two ramps never overlap; on a very short range the length
  // becomes 0 and the loop does not run.
  length = std::min(length, (end - begin) / 2);
  for (size_t i = 0; i < length; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(length);
    out[begin + i] *= g;
    out[end - 1 - i] *= g;
  }
}

} // namespace

bool ParseSignalKind(const std::string& name, SignalRecipe::Kind& kind)
{
  // An unknown name leaves kind untouched.
  if (name == "sine") kind = SignalRecipe::Kind::kSine;
  else if (name == "sweep") kind = SignalRecipe::Kind::kSweep;
  else if (name == "noise") kind = SignalRecipe::Kind::kNoise;
  else if (name == "demo") kind = SignalRecipe::Kind::kDemo;
  else return false;
  return true;
}

AudioData MakeSignal(const SignalRecipe& recipe)
{
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(recipe.seconds > 0.0 && recipe.seconds <= 3600.0)) throw HostError("a signal lasts more than 0 and at most 3600 s");
  if (!(recipe.sampleRate >= 8000.0 && recipe.sampleRate <= 768000.0)) throw HostError("sample rates go from 8000 to 768000 Hz");
  if (recipe.channels < 1 || recipe.channels > 2) throw HostError("signals are mono or stereo");
  if (recipe.kind == SignalRecipe::Kind::kSine && !(recipe.frequency > 0.0 && recipe.frequency < recipe.sampleRate / 2.0))
    throw HostError("the sine's frequency must lie between 0 and half the sample rate");
  if (!(recipe.levelDb <= 0.0 && recipe.levelDb >= -120.0)) throw HostError("levels go from -120 to 0 dB");

  const auto frames = static_cast<size_t>(std::llround(recipe.seconds * recipe.sampleRate));
  // Decibels to amplitude: -12 dB gives about 0.251.
  const double level = std::pow(10.0, recipe.levelDb / 20.0);
  const auto fade = static_cast<size_t>(kFadeSeconds * recipe.sampleRate);
  AudioData audio;
  audio.sampleRate = recipe.sampleRate;
  audio.channels.assign(static_cast<size_t>(recipe.channels), std::vector<double>(frames));
  for (size_t c = 0; c < audio.channels.size(); ++c) {
    std::vector<double>& out = audio.channels[c];
    switch (recipe.kind) {
    case SignalRecipe::Kind::kSine: Sine(out, recipe.sampleRate, recipe.frequency, level); break;
    case SignalRecipe::Kind::kSweep:
      Sweep(out, 0, frames, recipe.sampleRate, level);
      Fade(out, 0, frames, fade);
      break;
    case SignalRecipe::Kind::kNoise: Pink(out, 0, frames, level, recipe.seed + static_cast<uint32_t>(c)); break;
    case SignalRecipe::Kind::kDemo: {
      // A sweep through the whole band, then pink noise, a little apart in the two channels.
      const size_t half = frames / 2;
      // With an odd number of frames the extra one goes to the noise. Each part has its own fades,
      // so the signal passes through zero at the join.
      Sweep(out, 0, half, recipe.sampleRate, level);
      Fade(out, 0, half, fade);
      // Half the amplitude puts the noise's rms 6 dB below the sweep's peak.
      Pink(out, half, frames, level / 2.0, recipe.seed + static_cast<uint32_t>(c));
      Fade(out, half, frames, fade);
      break;
    }
    }
  }
  return audio;
}
