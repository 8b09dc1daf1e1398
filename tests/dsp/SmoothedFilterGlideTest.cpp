// The glide of a smoothed filter: the first setting at once, every later one a
// full-length glide from the values reached, designed again at every processed frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/dsp/FilterResponse.h"

namespace {

using namespace DspTest;
namespace Bw = Dsp::Butterworth::Design;

// Slots are sample rate, order, centre frequency, bandwidth in Hz and gain. The first two sets
// differ in every slot but the order, so a glide between them moves four values at once.
const Dsp::Params kFirst{{44100, 1, 1000, 970, 6}};
const Dsp::Params kSecond{{48000, 1, 2500, 400, -9}};
const Dsp::Params kThird{{44100, 1, 300, 80, 3}};

Dsp::BiquadCoefficients bandShelf(const Dsp::Params& p) { return designed<Bw::BandShelf<1>>(p); }

// Advances the glide without exciting the filter: Stereo starts zeroed, so only the frame count
// matters here.
void processSilence(Dsp::Filter& filter, int frames) {
  Stereo io(frames);
  filter.process(frames, io.data());
}

TEST(SmoothedFilter, FirstSettingTakesEffectAtOnce) {
  BandShelf filter(512);
  filter.setParams(kFirst);
  EXPECT_EQ(filter.getGlideRemaining(), 0);
  EXPECT_EQ(filter.getCoefficients(), bandShelf(kFirst));
  for (int j = 0; j < 5; ++j) EXPECT_EQ(filter.getReachedParams()[j], kFirst[j]);
}

// A glide length and the largest number of frames handed to one process call, so the result can be
// shown not to depend on how the host cuts its blocks.
struct Split {
  int transition;
  int block;
};

class GlideLength : public ::testing::TestWithParam<Split> {};

TEST_P(GlideLength, SecondSettingIsReachedAfterExactlyTheTransitionLength) {
  const auto [transition, block] = GetParam();
  BandShelf filter(transition);
  filter.setParams(kFirst);
  filter.setParams(kSecond);
  EXPECT_EQ(filter.getGlideRemaining(), transition);
  int processed = 0;
  // Stops one frame short of the end so the last step can be checked alone. The min trims the
  // final block: 512 with blocks of 100 runs five full blocks and then 11 frames, 511 in all.
  while (processed < transition - 1) {
    const int n = std::min(block, transition - 1 - processed);
    processSilence(filter, n);
    processed += n;
  }
  EXPECT_EQ(filter.getGlideRemaining(), 1);
  EXPECT_NE(filter.getCoefficients(), bandShelf(kSecond));
  // One step is still missing. The centre moves 1500 Hz in all, so at 512 frames it stands about
  // 2.93 Hz below 2500.
  EXPECT_NEAR(filter.getReachedParams()[2], 2500 - 1500.0 / transition, 1e-9);
  processSilence(filter, 1);
  EXPECT_EQ(filter.getGlideRemaining(), 0);
  EXPECT_EQ(filter.getCoefficients(), bandShelf(kSecond));
  // Exact equality, unlike the tolerance above: the last frame must land on the target itself and
  // not on a sum of rounded steps.
  for (int j = 0; j < 5; ++j) EXPECT_EQ(filter.getReachedParams()[j], kSecond[j]);
}

INSTANTIATE_TEST_SUITE_P(Blocks, GlideLength,
                         ::testing::Values(Split{512, 512}, Split{512, 1}, Split{512, 100}, Split{512, 37},
                                           Split{1024, 512}, Split{1024, 333}, Split{3, 1}));

TEST(SmoothedFilter, EveryParameterMovesInEqualSteps) {
  BandShelf filter(512);
  filter.setParams(kFirst);
  // The order goes to 2 here, unlike in kSecond, so that slot 1 moves too and passes through
  // fractions such as 1.5 at frame 256.
  filter.setParams({{48000, 2, 2500, 400, -9}});
  for (int k : {1, 64, 256, 511}) {
    // k counts from the start of the glide, and 512 minus the remainder is what has already run,
    // so going from 1 to 64 processes 63 frames.
    processSilence(filter, k - (512 - filter.getGlideRemaining()));
    const double t = k / 512.0;
    EXPECT_NEAR(filter.getReachedParams()[0], 44100 + 3900 * t, 1e-9) << k;
    EXPECT_NEAR(filter.getReachedParams()[1], 1 + t, 1e-12) << k;
    EXPECT_NEAR(filter.getReachedParams()[2], 1000 + 1500 * t, 1e-9) << k;
    EXPECT_NEAR(filter.getReachedParams()[3], 970 - 570 * t, 1e-9) << k;
    EXPECT_NEAR(filter.getReachedParams()[4], 6 - 15 * t, 1e-12) << k;
  }
}

TEST(SmoothedFilter, SettingDuringAGlideRestartsItFromTheValuesReached) {
  BandShelf filter(512);
  filter.setParams(kFirst);
  filter.setParams(kSecond);
  processSilence(filter, 200);
  const Dsp::Params reached = filter.getReachedParams();
  const Dsp::BiquadCoefficients inForce = filter.getCoefficients();
  filter.setParams(kThird);
  EXPECT_EQ(filter.getGlideRemaining(), 512);
  // A new setting alone must not touch the coefficients in force; they change only once a frame is
  // processed, which avoids a jump in the response.
  EXPECT_EQ(filter.getCoefficients(), inForce);
  processSilence(filter, 128);
  // 128 of 512 frames is a quarter of the new distance. The centre had reached 1585.94 after 200
  // frames, so on the way to 300 it now stands near 1264.45.
  for (int j = 0; j < 5; ++j)
    EXPECT_NEAR(filter.getReachedParams()[j], reached[j] + (kThird[j] - reached[j]) * 0.25, 1e-9) << j;
  processSilence(filter, 384);
  EXPECT_EQ(filter.getCoefficients(), bandShelf(kThird));
}

TEST(SmoothedFilter, SampleRateChangeGlidesOverTheTransitionLength) {
  BandShelf bell(512);
  // Twice the length of the other filter, so the same rate change must be only half as far along
  // after the same number of frames.
  RbjBandShelf band(1024);
  bell.setParams(kFirst);
  band.setParams({{44100, 1000, 3, 1.948718}});
  bell.setParam(0, 48000);
  band.setParam(0, 48000);
  processSilence(bell, 256);
  processSilence(band, 256);
  // Half of the 3900 Hz change gives 46050, while a quarter of it gives 45075.
  EXPECT_NEAR(bell.getReachedParams()[0], 46050, 1e-9);
  EXPECT_NEAR(band.getReachedParams()[0], 45075, 1e-9);
  processSilence(bell, 256);
  processSilence(band, 256);
  EXPECT_EQ(bell.getReachedParams()[0], 48000);
  EXPECT_EQ(bell.getGlideRemaining(), 0);
  EXPECT_NEAR(band.getReachedParams()[0], 46050, 1e-9);
  processSilence(band, 512);
  EXPECT_EQ(band.getCoefficients(), designed<Dsp::RBJ::Design::BandShelf>({{48000, 1000, 3, 1.948718}}));
}

TEST(SmoothedFilter, GlideIsFrozenWhileNotProcessed) {
  BandShelf filter(512);
  filter.setParams(kFirst);
  filter.setParams(kSecond);
  processSilence(filter, 100);
  const Dsp::Params reached = filter.getReachedParams();
  Stereo io(16);
  // Different non-zero constants, so a write to either buffer would show.
  io.left.assign(16, 0.25);
  io.right.assign(16, -0.5);
  filter.process(0, io.data());
  filter.process(-7, io.data());
  // One null channel must make the whole call do nothing, leaving even the valid left buffer
  // untouched.
  double* missing[2] = {io.left.data(), nullptr};
  filter.process(16, missing);
  // Only the 100 silent frames count; none of the three calls above may use up any of the glide.
  EXPECT_EQ(filter.getGlideRemaining(), 412);
  for (int j = 0; j < 5; ++j) EXPECT_EQ(filter.getReachedParams()[j], reached[j]);
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(io.left[n], 0.25);
    EXPECT_EQ(io.right[n], -0.5);
  }
}

// A plain direct-form-II recursion fed with the design of the values reached at every
// frame, the values moving by (target - reached) / remaining per frame.
std::vector<double> referenceGlide(const Dsp::Params& from, const Dsp::Params& to, int transition,
                                   const std::vector<double>& input) {
  Dsp::Params reached = from;
  double step[5];
  // One fixed step is enough: after n frames the distance left is (transition - n) steps over
  // transition - n frames, which is the same step again.
  for (int j = 0; j < 5; ++j) step[j] = (to[j] - from[j]) / transition;
  double v1 = 0.0, v2 = 0.0;
  std::vector<double> out(input.size());
  for (size_t n = 0; n < input.size(); ++n) {
    Dsp::BiquadCoefficients c = bandShelf(to);
    if (static_cast<int>(n) < transition) {
      // The step comes before the design, so frame 0 already runs one step away from the start and
      // frame transition - 1 runs at the target, up to rounding.
      for (int j = 0; j < 5; ++j) reached[j] += step[j];
      c = bandShelf(reached);
    }
    // The history holds w rather than past outputs, and it carries over unchanged when the
    // coefficients change between frames.
    const double w = input[n] - c.a1 * v1 - c.a2 * v2;
    out[n] = c.b0 * w + c.b1 * v1 + c.b2 * v2;
    v2 = v1;
    v1 = w;
  }
  return out;
}

TEST(SmoothedFilter, GlideDesignsEveryFrameAndKeepsTheHistory) {
  const int frames = 1500;
  const std::vector<double> input = noise(frames, 1.0, 7);
  BandShelf filter(512);
  filter.setParams(kFirst);
  filter.setParams(kSecond);
  Stereo io(frames);
  io.left = input;
  // The filter is linear, so a negated input must give a negated output; history shared between
  // the channels would break this.
  for (int n = 0; n < frames; ++n) io.right[n] = -input[n];
  // Calls of uneven lengths, one of them across the end of the glide.
  int done = 0;
  // The first three calls end at frame 308, so the call of 500 covers the last 204 glide frames
  // and 296 settled ones.
  for (int n : {1, 300, 7, 500, 692}) {
    double* at[2] = {io.left.data() + done, io.right.data() + done};
    filter.process(n, at);
    done += n;
  }
  const std::vector<double> expected = referenceGlide(kFirst, kSecond, 512, input);
  for (int n = 0; n < frames; ++n) {
    ASSERT_NEAR(io.left[n], expected[n], 1e-12) << n;
    ASSERT_NEAR(io.right[n], -expected[n], 1e-12) << n;
  }
}

TEST(SmoothedFilter, ResettingTheSameValuesKeepsTheResponseAndHistory) {
  const int frames = 1024;
  const std::vector<double> input = noise(frames, 1.0, 3);
  BandShelf plain(512), reset(512);
  plain.setParams(kFirst);
  reset.setParams(kFirst);
  Stereo a(frames), b(frames);
  a.left = a.right = b.left = b.right = input;
  double* aHalf[2] = {a.left.data() + 300, a.right.data() + 300};
  double* bHalf[2] = {b.left.data() + 300, b.right.data() + 300};
  plain.process(300, a.data());
  reset.process(300, b.data());
  // Equal values still start a full glide, but each of its steps is zero, so every frame designs
  // the same coefficients again.
  reset.setParams(kFirst);
  EXPECT_EQ(reset.getGlideRemaining(), 512);
  plain.process(frames - 300, aHalf);
  reset.process(frames - 300, bHalf);
  // Bit-exact, because a cleared history or a slightly different design would show in the samples
  // after frame 300.
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
}

TEST(SmoothedFilter, SetParamReplacesOneTargetAndAppliesTheWholeSet) {
  BandShelf filter(512);
  filter.setParams(kFirst);
  filter.setParam(3, 80);
  EXPECT_EQ(filter.getGlideRemaining(), 512);
  // getParams returns the targets, which change at once, while getReachedParams follows frame by
  // frame.
  EXPECT_EQ(filter.getParams()[3], 80);
  for (int j : {0, 1, 2, 4}) EXPECT_EQ(filter.getParams()[j], kFirst[j]);
  processSilence(filter, 512);
  EXPECT_EQ(filter.getCoefficients(), bandShelf({{44100, 1, 1000, 80, 6}}));
}

TEST(SmoothedFilter, SetParamOutsideTheDesignChangesNothing) {
  LowPass filter(512);
  filter.setParams({{44100, 1, 20000}});
  // LowPass has three parameters, so 3 is the first index outside it. An ignored call must not
  // start a glide either.
  for (int index : {-1, 3, 7, 8, 1000}) filter.setParam(index, 5.0);
  EXPECT_EQ(filter.getGlideRemaining(), 0);
  EXPECT_EQ(filter.getParams()[3], 0.0);
}

TEST(SmoothedFilter, ZeroTransitionMakesEverySettingImmediate) {
  BandShelf filter(0);
  filter.setParams(kFirst);
  // No frame is processed after this, so the second setting has to be designed inside the call.
  filter.setParams(kSecond);
  EXPECT_EQ(filter.getGlideRemaining(), 0);
  EXPECT_EQ(filter.getCoefficients(), bandShelf(kSecond));
}

TEST(SmoothedFilter, ResetClearsTheHistory) {
  BandShelf filter(512);
  filter.setParams(kFirst);
  Stereo io(256);
  io.left = noise(256, 1.0);
  io.right = io.left;
  filter.process(256, io.data());
  filter.reset();
  Stereo silence(64);
  filter.process(64, silence.data());
  // The bound is tiny but not zero; a tail left from unit noise would be far above it in the first
  // frames.
  for (double y : silence.left) EXPECT_LT(std::abs(y), 1e-25);
}

struct Naming {
  // Owned by the unique_ptr that the loop below makes for each entry.
  Dsp::Filter* filter;
  const char* name;
  std::vector<const char*> params;
};

TEST(SmoothedFilter, DesignsNameThemselvesAndTheirParameters) {
  const Naming namings[] = {
      {new LowPass(1), "Butterworth Low Pass", {"Sample Rate", "Order", "Cutoff Frequency"}},
      {new HighPass(1), "Butterworth High Pass", {"Sample Rate", "Order", "Cutoff Frequency"}},
      {new LowShelf(1), "Butterworth Low Shelf", {"Sample Rate", "Order", "Cutoff Frequency", "Gain"}},
      {new HighShelf(1), "Butterworth High Shelf", {"Sample Rate", "Order", "Cutoff Frequency", "Gain"}},
      {new BandShelf(1),
       "Butterworth Band Shelf",
       {"Sample Rate", "Order", "Center Frequency", "Bandwidth (Hz)", "Gain"}},
      {new RbjBandShelf(1), "RBJ Band Shelf", {"Sample Rate", "Center Frequency", "Gain", "Bandwidth (Octaves)"}},
  };
  for (const Naming& n : namings) {
    std::unique_ptr<Dsp::Filter> filter(n.filter);
    EXPECT_STREQ(filter->getName(), n.name);
    // Stops the test on a mismatch, since the loop below indexes the expected names by the
    // filter's own count.
    ASSERT_EQ(filter->getNumParams(), static_cast<int>(n.params.size())) << n.name;
    for (int i = 0; i < filter->getNumParams(); ++i) EXPECT_STREQ(filter->getParamInfo(i).name, n.params[i]);
    EXPECT_EQ(filter->getDefaultParams()[0], 44100);
  }
}

}  // namespace
