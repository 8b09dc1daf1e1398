// The two-channel direct-form-II state: both channels through one set of coefficients,
// independent of each other, with no denormal numbers after loud input.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/dsp/FilterResponse.h"

namespace {

using namespace DspTest;

// Sine periods that divide the block, so gains measure without leakage.
struct GainCase {
  const char* what;
  Dsp::Filter* filter;
  Dsp::Params params;
  int period;
};

TEST(DirectFormII, SteadyStateSineGainIsTheMagnitudeOfTheDesign) {
  const GainCase cases[] = {
      {"low pass at cutoff", new LowPass(1), {{48000, 1, 1000}}, 48},
      {"high pass", new HighPass(1), {{48000, 1, 1000}}, 96},
      {"low shelf", new LowShelf(1), {{48000, 1, 500, 9}}, 200},
      {"high shelf", new HighShelf(1), {{48000, 1, 8000, -6}}, 8},
      {"band shelf at the upper edge", new BandShelf(1), {{48000, 1, 1000, 1000, 6}}, 32},
      {"rbj at the centre", new RbjBandShelf(1), {{48000, 2000, -12, 1}}, 24},
  };
  for (const GainCase& c : cases) {
    std::unique_ptr<Dsp::Filter> filter(c.filter);
    filter->setParams(c.params);
    const Dsp::BiquadCoefficients k = static_cast<Dsp::SmoothedFilter&>(*filter).getCoefficients();
    EXPECT_NEAR(measureGain(*filter, c.period, 48000, 100), std::abs(response(k, 2 * kPi / c.period)), 1e-9)
        << c.what;
  }
}

TEST(DirectFormII, ChannelsDoNotMix) {
  BandShelf filter(1);
  filter.setParams({{44100, 1, 1000, 500, 9}});
  Stereo io(512);
  io.left = noise(512, 1.0);
  filter.process(512, io.data());
  for (double y : io.right) EXPECT_LT(std::abs(y), 1e-25);
  // The left channel alone matches a filter that saw the same signal on both.
  BandShelf twin(1);
  twin.setParams({{44100, 1, 1000, 500, 9}});
  Stereo both(512);
  both.left = both.right = noise(512, 1.0);
  twin.process(512, both.data());
  EXPECT_EQ(io.left, both.left);
}

TEST(DirectFormII, SilenceAfterLoudInputHasNoDenormals) {
  // Decays of these poles would pass through the denormal range within the silence.
  LowPass lowPass(1);
  BandShelf bell(1);
  HighPass highPass(1);
  lowPass.setParams({{48000, 1, 800}});
  bell.setParams({{48000, 1, 3000, 2000, 6}});
  highPass.setParams({{48000, 1, 2000}});
  Dsp::Filter* chain[] = {&lowPass, &bell, &highPass};
  Stereo loud(4096);
  loud.left = noise(4096, 1.0);
  loud.right = noise(4096, 1.0, 9);
  for (Dsp::Filter* f : chain) f->process(4096, loud.data());
  int subnormal = 0;
  double largest = 0.0;
  for (int block = 0; block < 24; ++block) {
    Stereo silence(4096);
    for (Dsp::Filter* f : chain) f->process(4096, silence.data());
    for (int n = 0; n < 4096; ++n) {
      subnormal += std::fpclassify(silence.left[n]) == FP_SUBNORMAL;
      subnormal += std::fpclassify(silence.right[n]) == FP_SUBNORMAL;
      if (block >= 20) largest = std::max(largest, std::abs(silence.left[n]));
    }
  }
  EXPECT_EQ(subnormal, 0);
  EXPECT_LT(largest, 1e-20);  // the guard itself lies far below -140 dB
}

}  // namespace
