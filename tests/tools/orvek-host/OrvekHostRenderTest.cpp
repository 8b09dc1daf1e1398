// Rendering through the real deliverables: bypass gives the input back bit for bit, and
// settings with a known effect move a sine by exactly that much.

#include <cmath>

#include "tests/tools/orvek-host/HostTest.h"

namespace {

// One render that must change nothing. The strings go to the command line as they are, so bypass
// holds a whole "name=value" word, and fileFormat is a libsndfile container combined with a sample
// type.
struct NullCase {
  const char* name;
  Format format;
  const char* bypass;
  const char* precision;
  const char* block;
  int channels;
  int fileFormat;
};

class NullTest : public HostTest, public ::testing::WithParamInterface<NullCase> {};

TEST_P(NullTest, BypassGivesTheInputBackExactly)
{
  const NullCase& c = GetParam();
  SignalRecipe recipe;
  recipe.kind = SignalRecipe::Kind::kDemo;
  recipe.seconds = 0.5;
  recipe.sampleRate = 44100.0;
  recipe.channels = c.channels;
  recipe.levelDb = -1.0;
  const std::string in = WriteSignal("in.wav", recipe, c.fileFormat);
  const std::string out = scratch / "out.wav";

  const ProcessResult r = Host(c.format, {"-i", in, "-o", out, c.bypass, "--precision", c.precision, "--block", c.block});
  ASSERT_EQ(r.exitStatus, 0) << r.err;

  // The input is read back from disk because the signal was rounded to the file's sample type when
  // it was written. Comparing with the generated values would count that rounding as an error of
  // the render.
  const AudioData input = ReadAudioFile(in);
  const AudioData output = ReadAudioFile(out);
  // Without --float the output takes over the container and sample type of the input.
  EXPECT_EQ(output.format, input.format);
  EXPECT_EQ(output.sampleRate, input.sampleRate);
  // This has to stop the test, since the loop below uses the input's channel count to index the
  // output.
  ASSERT_EQ(output.NChannels(), input.NChannels());
  // Whole vectors are compared, so the length counts too. Half a second at 44100 Hz is 22050
  // frames, which blocks of 100 split into 220 full ones and a rest of 50; a dropped or padded
  // rest would fail here.
  for (int ch = 0; ch < input.NChannels(); ++ch) EXPECT_EQ(output.channels[ch], input.channels[ch]) << "channel " << ch;
}

// The cases mix the spellings of a switch (on, ON, 1) with both bypasses of VST3: the name picks
// the plug-in's own parameter, "#bpas" the one the format adds. The last argument turns the name
// field into the test's suffix, which GoogleTest wants unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
  Deliverables, NullTest,
  ::testing::Values(
    NullCase{"Vst3Stereo16Bit", Format::kVst3, "Bypass=on", "32", "512", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    NullCase{"Vst3Mono24BitDoubleBlock1", Format::kVst3, "bypass=ON", "64", "1", 1, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
    NullCase{"Vst3HostBypassFloat", Format::kVst3, "#bpas=on", "32", "100", 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    NullCase{"Vst3HostBypassAiffDouble", Format::kVst3, "#bpas=1", "64", "4096", 2, SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
    NullCase{"Vst2Stereo16Bit", Format::kVst2, "Bypass=on", "32", "4096", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    NullCase{"Vst2MonoFloatDouble", Format::kVst2, "Bypass=1", "64", "333", 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT}),
  [](const ::testing::TestParamInfo<NullCase>& info) { return info.param.name; });

// One setting with a known effect. expectedDb is the change in level and polarity is 1 or -1;
// together they give the factor between the reference render and this one.
struct LevelCase {
  const char* name;
  Format format;
  const char* setting;
  const char* precision;
  double expectedDb;
  double polarity;
};

class KnownSettingTest : public HostTest, public ::testing::WithParamInterface<LevelCase> {};

// The default settings are not a wire (the high-pass at 20 Hz and the low-pass at 20 kHz
// stay in), so each setting is compared with a render at the default settings.
TEST_P(KnownSettingTest, MovesASineByTheExpectedAmount)
{
  const LevelCase& c = GetParam();
  SignalRecipe recipe;
  recipe.kind = SignalRecipe::Kind::kSine;
  recipe.seconds = 1.0;
  recipe.frequency = 1000.0;
  // This leaves room for the largest boost in the table: -12 dB raised by 12 dB just reaches full
  // scale.
  recipe.levelDb = -12.0;
  // A float input gives a float output. With 16-bit files the rounding step of 1/32768, about
  // 3e-5, would be far above the limit of 1e-6 used below.
  const std::string in = WriteSignal("sine.wav", recipe, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  const std::string reference = scratch / "reference.wav";
  const std::string out = scratch / "out.wav";
  // The reference uses the same format and precision as the run under test, so the setting is the
  // only difference between the two.
  ASSERT_EQ(Host(c.format, {"-i", in, "-o", reference, "--precision", c.precision}).exitStatus, 0);
  const ProcessResult r = Host(c.format, {"-i", in, "-o", out, c.setting, "--precision", c.precision});
  ASSERT_EQ(r.exitStatus, 0) << r.err;

  const AudioData ref = ReadAudioFile(reference);
  const AudioData got = ReadAudioFile(out);
  // For -6 dB the factor is about 0.501; for "face" it is -1, the same level turned upside down.
  const double factor = c.polarity * std::pow(10.0, c.expectedDb / 20.0);
  for (int ch = 0; ch < got.NChannels(); ++ch) {
    // Sample by sample, within the rounding of 32-bit samples.
    double worst = 0.0;
    // The comparison starts at the first sample, so the setting has to be in force from there and
    // not only after a while.
    for (size_t i = 0; i < got.channels[ch].size(); ++i)
      worst = std::max(worst, std::fabs(got.channels[ch][i] - factor * ref.channels[ch][i]));
    EXPECT_LT(worst, 1e-6) << "channel " << ch;
    // And as a level against the input, once the filters' start has passed.
    const size_t begin = 4800, end = got.channels[ch].size();
    // The measured amplitude is divided by that of the input, about 0.251 for -12 dB, which gives
    // the change in dB. A level has no sign, so an inverted output is told apart only by the
    // sample comparison above.
    const double level = 20.0 * std::log10(ToneAmplitude(got.channels[ch], begin, end, 1000.0, 48000.0) /
                                           std::pow(10.0, -12.0 / 20.0));
    // The limit is wider than rounding needs, because this compares with the input itself and the
    // default filters still have a small effect at 1 kHz.
    EXPECT_NEAR(level, c.expectedDb, 0.02) << "channel " << ch;
  }
}

INSTANTIATE_TEST_SUITE_P(
  Deliverables, KnownSettingTest,
  ::testing::Values(LevelCase{"Vst3OutputMinus6", Format::kVst3, "Output=-6", "32", -6.0, 1.0},
                    LevelCase{"Vst3OutputPlus6Double", Format::kVst3, "Output=+6", "64", 6.0, 1.0},
                    LevelCase{"Vst3OutputMinus24", Format::kVst3, "Output=-24", "32", -24.0, 1.0},
                    LevelCase{"Vst3FaceInverts", Format::kVst3, "face=on", "64", 0.0, -1.0},
                    LevelCase{"Vst2OutputMinus6", Format::kVst2, "Output=-6", "32", -6.0, 1.0},
                    LevelCase{"Vst2OutputPlus12Double", Format::kVst2, "Output=12", "64", 12.0, 1.0}),
  [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

class RenderTest : public HostTest {};

TEST_F(RenderTest, WritesTheInputsFormatOrFloat)
{
  SignalRecipe recipe;
  recipe.seconds = 0.2;
  recipe.channels = 1;
  const std::string in = WriteSignal("in.wav", recipe, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
  // The same 24-bit mono input is rendered twice; only the second run asks for float, so any
  // difference in format comes from that option.
  ASSERT_EQ(Host(Format::kVst3, {"-i", in, "-o", scratch / "same.wav"}).exitStatus, 0);
  ASSERT_EQ(Host(Format::kVst3, {"-i", in, "-o", scratch / "float.wav", "--float"}).exitStatus, 0);
  const AudioData same = ReadAudioFile(scratch / "same.wav");
  const AudioData asFloat = ReadAudioFile(scratch / "float.wav");
  EXPECT_EQ(same.format, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
  EXPECT_EQ(asFloat.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  EXPECT_EQ(same.NChannels(), 1);
  // The render may neither add a tail nor cut the end: the output has exactly as many frames as
  // the input.
  EXPECT_EQ(same.NFrames(), ReadAudioFile(in).NFrames());
  EXPECT_EQ(asFloat.NFrames(), same.NFrames());
}

TEST_F(RenderTest, BlockSizeAndPrecisionDoNotChangeTheResultBeyondRounding)
{
  SignalRecipe recipe;
  recipe.seconds = 0.5;
  const std::string in = WriteSignal("in.wav", recipe, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  const std::vector<std::string> settings = {"LF Gain=6", "HMF Gain=-4", "special=on", "HP Freq=60"};
  struct Run {
    const char* block;
    const char* precision;
  };
  std::vector<AudioData> results;
  // The first run, in double precision with the default block size, is the one the others are
  // measured against. The rest go to a single frame per block, and to an odd size just above a
  // power of two.
  for (const Run& run : {Run{"512", "64"}, Run{"1", "64"}, Run{"4097", "32"}, Run{"64", "32"}}) {
    std::vector<std::string> args = {"-i", in, "-o", scratch / "out.wav", "--block", run.block, "--precision", run.precision};
    args.insert(args.end(), settings.begin(), settings.end());
    const ProcessResult r = Host(Format::kVst3, args);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    // Each run writes to the same file, so the result has to be read before the next run replaces
    // it.
    results.push_back(ReadAudioFile(scratch / "out.wav"));
  }
  // The limit is ten times wider than for a plain gain, as single precision rounding builds up
  // inside the filters. ASSERT stops at the first bad sample instead of reporting thousands.
  for (size_t k = 1; k < results.size(); ++k)
    for (int ch = 0; ch < 2; ++ch)
      for (size_t i = 0; i < results[0].channels[ch].size(); ++i)
        ASSERT_NEAR(results[k].channels[ch][i], results[0].channels[ch][i], 1e-5) << "run " << k << " sample " << i;
}

// The two deliverables share the core, so the same settings give the same audio. A band's
// gain goes after its frequency, Q and "special": VST2 applies each setting at once and the
// core works a band's gain and width out when its gain is set, while VST3 hands every change
// of a block over together.
TEST_F(RenderTest, BothFormatsRenderTheSame)
{
  SignalRecipe recipe;
  recipe.seconds = 0.5;
  const std::string in = WriteSignal("in.wav", recipe, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  const std::vector<std::string> settings = {"special=on", "HP Freq=35",   "LF Freq=90",   "LF Gain=5",  "LMF Freq=350",
                                             "LMF Q=0.6",  "LMF Gain=-4",  "HMF Freq=3500", "HMF Gain=4", "HF Gain=-3",
                                             "Output=-1"};
  for (const Format format : {Format::kVst3, Format::kVst2}) {
    // Each format gets its own output name, because both files are read only after the loop.
    std::vector<std::string> args = {"-i", in, "-o", scratch / (format == Format::kVst3 ? "vst3.wav" : "vst2.wav")};
    args.insert(args.end(), settings.begin(), settings.end());
    const ProcessResult r = Host(format, args);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
  }
  const AudioData vst3 = ReadAudioFile(scratch / "vst3.wav");
  const AudioData vst2 = ReadAudioFile(scratch / "vst2.wav");
  double worst = 0.0;
  for (int ch = 0; ch < 2; ++ch)
    for (size_t i = 0; i < vst3.channels[ch].size(); ++i)
      worst = std::max(worst, std::fabs(vst3.channels[ch][i] - vst2.channels[ch][i]));
  // No block size or precision is given, so both formats run with the same defaults and the limit
  // can be tighter than between different precisions.
  EXPECT_LT(worst, 1e-6);
}

TEST_F(RenderTest, ProgressGoesToStandardErrorWhenAskedFor)
{
  SignalRecipe recipe;
  recipe.seconds = 0.3;
  const std::string in = WriteSignal("in.wav", recipe);
  const ProcessResult shown = Host(Format::kVst3, {"-i", in, "-o", scratch / "a.wav", "--progress"});
  ASSERT_EQ(shown.exitStatus, 0) << shown.err;
  // The child's standard error is captured and is no terminal, so the forced progress comes as
  // plain lines and can be searched for as text.
  EXPECT_NE(shown.err.find("rendering: 0%"), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("rendering: 100%"), std::string::npos) << shown.err;
  // Standard output must stay free of progress, so that a script can read the report from it.
  EXPECT_EQ(shown.out.find("rendering:"), std::string::npos);

  // Not a terminal and not asked for: nothing.
  const ProcessResult quiet = Host(Format::kVst3, {"-i", in, "-o", scratch / "b.wav"});
  ASSERT_EQ(quiet.exitStatus, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
}

} // namespace
