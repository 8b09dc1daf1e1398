/*
 * Creates the ten filters of the equalizer and turns parameter values into their settings.
 * CreateFilters has to run first, once the parameters are defined; ResetForSampleRate then
 * replaces the initial rate, and ApplyParameterChange updates the settings that one parameter
 * drives. Both lock the plug-in mutex, which is also held during ProcessBlock, so a block sees no
 * setting change midway. Several parameters drive two filters: a shelf with its companion bell, or
 * a mid bell with its band filter.
 */
#include "core/Orvek.h"

#include <cmath>

#include "platform/dsp/DspFilters.h"

namespace {
using BandShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::BandShelf<1>, 2, Dsp::DirectFormII>;
using RbjBandShelf = Dsp::SmoothedFilterDesign<Dsp::RBJ::Design::BandShelf, 2, Dsp::DirectFormII>;
using LowShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::LowShelf<1>, 2, Dsp::DirectFormII>;
using HighShelf = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::HighShelf<1>, 2, Dsp::DirectFormII>;
using LowPass = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::LowPass<1>, 2, Dsp::DirectFormII>;
using HighPass = Dsp::SmoothedFilterDesign<Dsp::Butterworth::Design::HighPass<1>, 2, Dsp::DirectFormII>;

// Design parameter indices.
namespace Butterworth {
// Index 1 is the filter order, set once in CreateFilters. Index 3 is the gain of a shelf but the
// bandwidth of a band filter, so the constant must match the design it is used on.
constexpr int kSampleRate = 0;
constexpr int kCutoff = 2;
constexpr int kShelfGain = 3;
constexpr int kCenter = 2;
constexpr int kBandwidthHz = 3;
constexpr int kBandGain = 4;
} // namespace Butterworth
namespace Rbj {
// This layout has no order entry, so the centre sits at 1 instead of 2, and the gain comes before
// the bandwidth.
constexpr int kSampleRate = 0;
constexpr int kCenter = 1;
constexpr int kGain = 2;
constexpr int kBandwidthOctaves = 3;
} // namespace Rbj

constexpr double kInitialSampleRate = 44100.0;
constexpr double kOrder = 1.0;
// The companion bells keep this bandwidth; ApplyParameterChange moves only their centre and gain.
constexpr double kCompanionBandwidthHz = 80.0;

// Puts the values at indices 0, 1, 2 and so on, so a list must follow its design's index order.
// There is no bounds check; the callers below pass three to five values.
Dsp::Params MakeParams(std::initializer_list<double> values)
{
  Dsp::Params params;
  int i = 0;
  for (double v : values) params[i++] = v;
  return params;
}
} // namespace

// The two band filters get a transition of 1024 samples and the others 512, over which a later
// setParam glides to its new value.
void Orvek::CreateFilters()
{
  lowMidBell = std::make_unique<BandShelf>(kTransitionSamples);
  highMidBell = std::make_unique<BandShelf>(kTransitionSamples);
  lowMidBand = std::make_unique<RbjBandShelf>(kBandTransitionSamples);
  highMidBand = std::make_unique<RbjBandShelf>(kBandTransitionSamples);
  lowShelf = std::make_unique<LowShelf>(kTransitionSamples);
  highShelf = std::make_unique<HighShelf>(kTransitionSamples);
  highShelfBell = std::make_unique<BandShelf>(kTransitionSamples);
  lowShelfBell = std::make_unique<BandShelf>(kTransitionSamples);
  lowPass = std::make_unique<LowPass>(kTransitionSamples);
  highPass = std::make_unique<HighPass>(kTransitionSamples);

  // First settings, at 44100 Hz whatever the host's rate; they take effect at once.
  const double fs = kInitialSampleRate;
  lowMidBand->setParams(MakeParams({fs, Value(kLMFFreq), 0.5 * Value(kLMFGain), 4.0 * Normalized(kLMFQ)}));
  highMidBand->setParams(MakeParams({fs, Value(kHMFFreq), 0.5 * Value(kHMFGain), 4.0 * Normalized(kHMFQ)}));
  lowMidBell->setParams(MakeParams({fs, kOrder, Value(kLMFFreq), 500.0 * Value(kLMFQ), Value(kLMFGain)}));
  highMidBell->setParams(MakeParams({fs, kOrder, Value(kHMFFreq), 500.0 * Value(kHMFQ), Value(kHMFGain)}));
  highShelfBell->setParams(MakeParams({fs, kOrder, Value(kHMFFreq), kCompanionBandwidthHz, Value(kHMFGain)}));
  lowShelfBell->setParams(MakeParams({fs, kOrder, Value(kHMFFreq), kCompanionBandwidthHz, Value(kHMFGain)}));
  lowShelf->setParams(MakeParams({fs, kOrder, Value(kLFFreq), Value(kLFGain)}));
  highShelf->setParams(MakeParams({fs, kOrder, Value(kHFFreq), Value(kHFGain)}));
  lowPass->setParams(MakeParams({fs, kOrder, Value(kLPFreq)}));
  highPass->setParams(MakeParams({fs, kOrder, Value(kHPFreq)}));
}

// Changes only index 0 of each filter, so cutoffs, gains and bandwidths keep their values. A
// filter left out of this list would go on with the old rate and act at shifted frequencies.
void Orvek::ResetForSampleRate()
{
  Lock lock(GetMutex());
  const double fs = GetSampleRate();
  lowShelf->setParam(Butterworth::kSampleRate, fs);
  highShelf->setParam(Butterworth::kSampleRate, fs);
  highShelfBell->setParam(Butterworth::kSampleRate, fs);
  lowShelfBell->setParam(Butterworth::kSampleRate, fs);
  highMidBand->setParam(Rbj::kSampleRate, fs);
  lowMidBand->setParam(Rbj::kSampleRate, fs);
  lowPass->setParam(Butterworth::kSampleRate, fs);
  highPass->setParam(Butterworth::kSampleRate, fs);
  lowMidBell->setParam(Butterworth::kSampleRate, fs);
  highMidBell->setParam(Butterworth::kSampleRate, fs);
}

void Orvek::ApplyParameterChange(int paramIdx)
{
  Lock lock(GetMutex());
  const double special = Value(kSpecial) >= 0.5 ? 1.0 : 0.0;
  // The companion bell cuts whichever way the shelf goes: shelf gains of 12 and -12 both give
  // -3.4, 6 gives -1.7, and 0 leaves the bell flat.
  const auto companionGain = [](double shelfGain) { return (std::fabs(shelfGain) / 12.0) * -3.4; };
  // Bandwidth in Hz, wider for a larger Q value and slightly narrower higher in the frequency
  // range: Q 2.0 at normalised frequency 0.5 gives 1000 - 30 = 970.
  const auto bellBandwidth = [this](int q, int freq) { return (Value(q) * 500.0) - (Normalized(freq) * 60.0); };

  switch (paramIdx) {
  case kHPFreq:
    highPass->setParam(Butterworth::kCutoff, Value(kHPFreq));
    break;
  case kLPFreq:
    lowPass->setParam(Butterworth::kCutoff, Value(kLPFreq));
    break;
  case kLFGain:
    lowShelf->setParam(Butterworth::kShelfGain, Value(kLFGain));
    lowShelfBell->setParam(Butterworth::kBandGain, companionGain(Value(kLFGain)));
    break;
  case kLFFreq:
    lowShelf->setParam(Butterworth::kCutoff, Value(kLFFreq));
    lowShelfBell->setParam(Butterworth::kCenter, Value(kLFFreq));
    break;
  case kLMFGain:
    // special is read when the gain changes and adds 1 to the bell. With it on, a gain of 6 sets
    // the bell to 7 and the band filter to 2.
    lowMidBell->setParam(Butterworth::kBandGain, special + Value(kLMFGain));
    lowMidBell->setParam(Butterworth::kBandwidthHz, bellBandwidth(kLMFQ, kLMFFreq));
    lowMidBand->setParam(Rbj::kGain, Value(kLMFGain) / 3.0);
    break;
  case kLMFFreq:
    lowMidBell->setParam(Butterworth::kCenter, Value(kLMFFreq));
    lowMidBand->setParam(Rbj::kCenter, Value(kLMFFreq));
    break;
  case kLMFQ:
    lowMidBell->setParam(Butterworth::kBandwidthHz, bellBandwidth(kLMFQ, kLMFFreq));
    lowMidBand->setParam(Rbj::kBandwidthOctaves, 4.0 * Normalized(kLMFQ));
    break;
  case kHMFGain:
    highMidBell->setParam(Butterworth::kBandGain, special + Value(kHMFGain));
    highMidBell->setParam(Butterworth::kBandwidthHz, bellBandwidth(kHMFQ, kHMFFreq));
    highMidBand->setParam(Rbj::kGain, Value(kHMFGain) / 3.0);
    break;
  case kHMFFreq:
    highMidBell->setParam(Butterworth::kCenter, Value(kHMFFreq));
    highMidBand->setParam(Rbj::kCenter, Value(kHMFFreq));
    break;
  case kHMFQ:
    highMidBell->setParam(Butterworth::kBandwidthHz, bellBandwidth(kHMFQ, kHMFFreq));
    highMidBand->setParam(Rbj::kBandwidthOctaves, 4.0 * Normalized(kHMFQ));
    break;
  case kHFGain:
    highShelf->setParam(Butterworth::kShelfGain, Value(kHFGain));
    highShelfBell->setParam(Butterworth::kBandGain, companionGain(Value(kHFGain)));
    break;
  case kHFFreq:
    highShelf->setParam(Butterworth::kCutoff, Value(kHFFreq));
    highShelfBell->setParam(Butterworth::kCenter, Value(kHFFreq));
    break;
  // Output, Bypass, special and face set no filter by themselves; ProcessBlock reads them in every
  // block.
  default:
    break;
  }
}
