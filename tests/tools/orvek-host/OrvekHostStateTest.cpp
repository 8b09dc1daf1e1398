// The state file: saved through the format's own state calls after a run, applied again on a
// later run, for both deliverables.

#include <cmath>

#include "tests/tools/orvek-host/HostTest.h"

namespace {

class StateTest : public HostTest, public ::testing::WithParamInterface<Format> {};

// The value column of a parameter's row in the --list output.
std::string ListedValue(const std::string& listing, const std::string& name)
{
  size_t at = 0;
  while ((at = listing.find("  " + name + " ", at)) != std::string::npos) {
    const size_t lineStart = listing.rfind('\n', at) + 1;
    const size_t lineEnd = listing.find('\n', at);
    const std::string line = listing.substr(lineStart, lineEnd - lineStart);
    // Rows start with "#id"; the host bypass row of VST3 shares the name "Bypass".
    if (line.find("format's own") == std::string::npos) {
      const size_t value = line.find_first_not_of(' ', at - lineStart + 2 + name.size());
      return line.substr(value, line.find("  ", value) - value);
    }
    at = lineEnd;
  }
  return {};
}

TEST_P(StateTest, SavedStateLoadsBackAndSavesTheSame)
{
  const Format format = GetParam();
  const std::string first = scratch / "first.state";
  const std::string second = scratch / "second.state";
  ProcessResult r = Host(format, {"LF Gain=6", "HMF Freq=2500", "special=on", "Output=-3", "--save-state", first});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  r = Host(format, {"--load-state", first, "--save-state", second, "--list"});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(FileBytes(second), FileBytes(first));
  EXPECT_EQ(ListedValue(r.out, "LF Gain"), "6.00 %") << r.out;
  EXPECT_EQ(ListedValue(r.out, "HMF Freq"), "2500.00 %") << r.out;
  EXPECT_EQ(ListedValue(r.out, "special"), "on") << r.out;
  EXPECT_EQ(ListedValue(r.out, "Output"), "-3.00 %") << r.out;
  EXPECT_EQ(ListedValue(r.out, "LMF Gain"), "0.00 %") << r.out;
}

TEST_P(StateTest, SettingsAfterALoadedStateWin)
{
  const Format format = GetParam();
  const std::string saved = scratch / "saved.state";
  ASSERT_EQ(Host(format, {"LF Gain=6", "--save-state", saved}).exitStatus, 0);
  const ProcessResult r = Host(format, {"--load-state", saved, "LF Gain=-3", "--list"});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(ListedValue(r.out, "LF Gain"), "-3.00 %") << r.out;
}

TEST_P(StateTest, ALoadedStateRendersAsTheSettingsItWasSavedFrom)
{
  const Format format = GetParam();
  SignalRecipe recipe;
  recipe.seconds = 1.0;
  const std::string in = WriteSignal("in.wav", recipe, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  const std::string saved = scratch / "saved.state";
  ProcessResult r =
    Host(format, {"-i", in, "-o", scratch / "direct.wav", "LF Gain=9", "LMF Q=0.7", "face=on", "--save-state", saved});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  r = Host(format, {"-i", in, "-o", scratch / "loaded.wav", "--load-state", saved});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const AudioData direct = ReadAudioFile(scratch / "direct.wav");
  const AudioData loaded = ReadAudioFile(scratch / "loaded.wav");
  // The first render glides from the defaults to the settings; past the glides and their
  // echo in the filters the two are the same.
  const size_t settled = static_cast<size_t>(0.5 * direct.sampleRate);
  for (int ch = 0; ch < 2; ++ch)
    for (size_t i = settled; i < direct.channels[ch].size(); ++i)
      ASSERT_NEAR(loaded.channels[ch][i], direct.channels[ch][i], 1e-5) << "sample " << i;
  // And the state is in force, not the defaults: "face" turns the output against the
  // default render's.
  r = Host(format, {"-i", in, "-o", scratch / "default.wav"});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const AudioData defaults = ReadAudioFile(scratch / "default.wav");
  double correlation = 0.0;
  for (size_t i = settled; i < defaults.channels[0].size(); ++i)
    correlation += loaded.channels[0][i] * defaults.channels[0][i];
  EXPECT_LT(correlation, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, StateTest, ::testing::Values(Format::kVst3, Format::kVst2),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           return info.param == Format::kVst3 ? "Vst3" : "Vst2";
                         });

class StateKindTest : public HostTest {};

TEST_F(StateKindTest, VST3HostBypassIsPartOfTheState)
{
  SignalRecipe recipe;
  recipe.seconds = 0.3;
  const std::string in = WriteSignal("in.wav", recipe);
  const std::string saved = scratch / "bypassed.state";
  ProcessResult r = Host(Format::kVst3, {"-i", in, "-o", scratch / "a.wav", "#bpas=on", "LF Gain=12", "--save-state", saved});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  r = Host(Format::kVst3, {"-i", in, "-o", scratch / "b.wav", "--load-state", saved});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(ReadAudioFile(scratch / "b.wav").channels, ReadAudioFile(in).channels);
}

} // namespace
