// The two-channel direct-form-II state: both channels through one set of coefficients,
// independent of each other, with no denormal numbers after loud input.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <memory>
#include <vector>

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

// A sample that is no number, an infinity, or an input so loud that the history
// overflows: the channel's output is finite again from the next call on (without a glide,
// exactly as from a section that starts in silence), and the other channel never notices.
TEST(DirectFormII, NonFiniteHistoryStartsAgainFromSilenceOnTheNextCall) {
  const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e308};
  const Dsp::Params first = {{48000, 1, 1000, 500, 9}};
  const Dsp::Params second = {{48000, 1, 2000, 300, -6}};
  for (const double value : bad) {
    for (const bool gliding : {false, true}) {
      SCOPED_TRACE(testing::Message() << value << (gliding ? " gliding" : ""));
      BandShelf filter(512), clean(512), fresh(512);
      for (BandShelf* f : {&filter, &clean, &fresh}) f->setParams(first);
      if (gliding)
        for (BandShelf* f : {&filter, &clean, &fresh}) f->setParams(second);
      Stereo io(256), reference(256), skipped(256);
      io.left = noise(256, 1.0);
      io.left[100] = value;
      io.left[101] = value;
      io.right = reference.right = noise(256, 1.0, 7);
      filter.process(256, io.data());
      clean.process(256, reference.data());
      EXPECT_EQ(io.right, reference.right);
      // A section at the same point of the glide, its history cleared.
      fresh.process(256, skipped.data());
      fresh.reset();

      Stereo next(256), expected(256), untouched(256);
      next.left = next.right = untouched.right = expected.left = noise(256, 1.0, 3);
      filter.process(256, next.data());
      clean.process(256, untouched.data());
      fresh.process(256, expected.data());
      EXPECT_EQ(next.right, untouched.right);
      for (double y : next.left) {
        ASSERT_TRUE(std::isfinite(y));
      }
      // A glide runs its frames in parts, so the history started again within the call.
      if (!gliding) {
        EXPECT_EQ(next.left, expected.left);
      }
    }
  }
}

// The bank's chain with a few dB in every band: once the input falls silent no
// operation of any recursion may produce a denormal number (the processor's underflow
// flag stays clear), however long the silence lasts.
TEST(DirectFormII, SilenceAfterLoudInputHasNoDenormals) {
  const double r = 48000;
  std::vector<std::unique_ptr<Dsp::Filter>> chain;
  auto add = [&](Dsp::Filter* filter, const Dsp::Params& params) {
    filter->setParams(params);
    chain.emplace_back(filter);
  };
  add(new HighPass(512), {{r, 1, 40}});
  add(new LowPass(512), {{r, 1, 16000}});
  add(new LowShelf(512), {{r, 1, 200, 4}});
  add(new BandShelf(512), {{r, 1, 200, 80, -1.1}});
  add(new BandShelf(512), {{r, 1, 800, 600, 5}});
  add(new RbjBandShelf(1024), {{r, 800, 1.7, 1.5}});
  add(new BandShelf(512), {{r, 1, 3000, 1500, -3}});
  add(new RbjBandShelf(1024), {{r, 3000, -1, 1.5}});
  add(new HighShelf(512), {{r, 1, 12000, 3}});
  add(new LowPass(512), {{r, 1, 12000}});  // its pole at 0.5 would reach the denormal range fast
  Stereo loud(4096);
  loud.left = noise(4096, 1.0);
  loud.right = noise(4096, 1.0, 9);
  for (auto& f : chain) f->process(4096, loud.data());
  bool underflow = false;
  int subnormal = 0;
  double largest = 0.0;
  for (int block = 0; block < 100; ++block) {
    Stereo silence(4096);
    for (auto& f : chain) {
      std::feclearexcept(FE_UNDERFLOW);
      f->process(4096, silence.data());
      underflow = underflow || std::fetestexcept(FE_UNDERFLOW) != 0;
    }
    for (int n = 0; n < 4096; ++n) {
      subnormal += std::fpclassify(silence.left[n]) == FP_SUBNORMAL;
      subnormal += std::fpclassify(silence.right[n]) == FP_SUBNORMAL;
      if (block >= 90) largest = std::max(largest, std::abs(silence.left[n]));
    }
  }
  EXPECT_FALSE(underflow);
  EXPECT_EQ(subnormal, 0);
  EXPECT_LT(largest, 1e-20);  // the guard itself lies far below -140 dB
}

}  // namespace
