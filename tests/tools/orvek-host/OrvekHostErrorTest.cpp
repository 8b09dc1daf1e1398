// Every way a run can fail ends with a clear message, a non-zero exit status and nothing new
// in the output folder: no result, no temporary file.

#include <cmath>

#include "tests/tools/orvek-host/HostTest.h"
#include "tools/orvek-host/StateFile.h"

namespace {

// kNone is for rows that bring their own --plugin argument; they go through HostRaw, as Host would
// put the built plug-in in front.
enum class Plugin { kVst3, kVst2, kNone };

// One row of the table at the end. The message is matched as a substring, so a row pins down the
// telling words and leaves the rest of the text free to change.
struct ErrorCase {
  const char* name;
  Plugin plugin;
  std::vector<std::string> args;  // "@X" stands for the scratch path of file X, "%X" for the fixture X
  const char* message;            // part of what standard error must say
  int exitStatus;
};

// Each row runs as its own test with a new scratch folder, and SetUp fills that folder with every
// input any row may name. An input added here is therefore present in all rows.
class ErrorTest : public HostTest, public ::testing::WithParamInterface<ErrorCase> {
protected:
  void SetUp() override
  {
    SignalRecipe recipe;
    recipe.seconds = 0.2;
    WriteSignal("in.wav", recipe);
    // The same recipe goes on as mono, so the FLAC file differs from in.wav in channel count as
    // well as in format.
    recipe.channels = 1;
    WriteSignal("in.flac", recipe, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    WriteText("text.wav", "this is no audio file\n");
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
    // and the E of ELF is one.
    WriteText("garbage.so", "\x7f" "ELF but no more");
    // Three channels: audio, but not the plug-in's.
    AudioData three;
    three.sampleRate = 48000.0;
    three.channels.assign(3, std::vector<double>(100, 0.0));
    WriteAudioFile(scratch / "three.wav", three, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // State files of both kinds, and one cut short.
    PluginState vst3;
    vst3.kind = PluginState::Kind::kVst3;
    vst3.sections = {{}, std::vector<uint8_t>(132, 0)};
    // These encoded bytes are the base of three files: one whole, one with its kind changed and
    // one with its end missing. The changed kind is made on a copy, so that each bad file has just
    // one defect.
    std::vector<uint8_t> bytes = EncodeStateFile(vst3);
    WriteBytes("vst3.state", bytes);
    std::vector<uint8_t> unknownKind = bytes;
    // Byte 12 is where the kind is expected; if the layout of the state file moves, this index
    // must move too, or StateOfUnknownKind will test something else.
    unknownKind[12] = 9;
    WriteBytes("kind.state", unknownKind);
    // Dropping 3 bytes from the end leaves the start of the file intact, so the reader gets past
    // it and has to notice the missing data itself.
    bytes.resize(bytes.size() - 3);
    WriteBytes("short.state", bytes);
    PluginState vst2;
    vst2.kind = PluginState::Kind::kVst2Parameters;
    vst2.sections = {std::vector<uint8_t>(64, 0)};
    WriteBytes("vst2.state", EncodeStateFile(vst2));
    // Must stay the last step: an input written after this listing would look like something the
    // tool left behind.
    before = scratch.Entries();
  }

  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
  {
    // The iterator pair carries the length along, so zero bytes, which fill most of the state
    // files, do not end the string early.
    WriteText(name, std::string(bytes.begin(), bytes.end()));
  }

  // Turns "@out.wav" into a path in this test's scratch folder and "%NoEntry.so" into one in the
  // fixture folder. It has to happen at run time, because the table is built before any scratch
  // folder exists. Options and settings such as "--plot" or "LF Gain=12.5" pass through unchanged,
  // and a lone "%" becomes the fixture folder itself.
  std::vector<std::string> Expand(const std::vector<std::string>& args)
  {
    std::vector<std::string> out;
    for (const std::string& arg : args) {
      if (!arg.empty() && arg[0] == '@') out.push_back(scratch / arg.substr(1));
      else if (!arg.empty() && arg[0] == '%') out.push_back(FixtureDir() + "/" + arg.substr(1));
      else out.push_back(arg);
    }
    return out;
  }

  // The sorted listing of the inputs, taken before the tool runs.
  std::vector<std::string> before;
};

TEST_P(ErrorTest, FailsClearlyAndLeavesNothingBehind)
{
  const ErrorCase& c = GetParam();
  const std::vector<std::string> args = Expand(c.args);
  const ProcessResult r = c.plugin == Plugin::kNone ? HostRaw(args)
                          : Host(c.plugin == Plugin::kVst3 ? Format::kVst3 : Format::kVst2, args);
  EXPECT_EQ(r.exitStatus, c.exitStatus) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
  // Equal listings mean that no file was added and none removed. Only names are compared, so a
  // change inside an input file would not show here.
  EXPECT_EQ(scratch.Entries(), before);
}

// Every run asks for a rendered file, a plot, an editor picture and a state where it can, so
// that each must be missing afterwards.
const std::vector<std::string> kAllOutputs = {"-o", "@out.wav", "--plot", "@plot.png", "--editor", "@editor.png",
                                              "--save-state", "@out.state"};

// Adds the outputs to a row's own arguments. With render false the loop starts at index 2 and
// skips the pair "-o", "@out.wav", for the state rows, which give no input file. That pair must
// therefore stay first in kAllOutputs.
std::vector<std::string> With(std::vector<std::string> args, bool render = true)
{
  for (size_t i = render ? 0 : 2; i < kAllOutputs.size(); ++i) args.push_back(kAllOutputs[i]);
  return args;
}

// Rows that fail while doing the work expect status 1; rows named Usage..., where the command line
// itself is wrong, expect 2. The lambda makes the row's name part of the test name, so names must
// be unique and hold only letters and digits. Rows that write out their arguments instead of
// calling With need a particular set of outputs: UsageSameFileTwice gives @x.png to both -o and
// --plot, and UsageInputWithoutOutput leaves out -o.
INSTANTIATE_TEST_SUITE_P(
  Paths, ErrorTest,
  ::testing::Values(
    ErrorCase{"MissingInput", Plugin::kVst3, With({"-i", "@missing.wav"}), "cannot read", 1},
    ErrorCase{"InputNotAudio", Plugin::kVst3, With({"-i", "@text.wav"}), "not an audio file", 1},
    ErrorCase{"InputWithThreeChannels", Plugin::kVst3, With({"-i", "@three.wav"}), "mono or stereo", 1},
    ErrorCase{"FloatInAFormatWithoutIt", Plugin::kVst3, With({"-i", "@in.flac", "--float"}), "cannot hold 32-bit float", 1},
    ErrorCase{"UnknownParameter", Plugin::kVst3, With({"-i", "@in.wav", "Loudness=3"}), "no parameter \"Loudness\"", 1},
    ErrorCase{"UnknownParameterVst2", Plugin::kVst2, With({"-i", "@in.wav", "Loudness=3"}), "no parameter", 1},
    ErrorCase{"UnknownParameterNumber", Plugin::kVst3, With({"-i", "@in.wav", "#99=1"}), "no parameter with the number 99", 1},
    ErrorCase{"ValueAboveRange", Plugin::kVst3, With({"-i", "@in.wav", "LF Gain=12.5"}), "out of range; it takes -12 to 12", 1},
    ErrorCase{"ValueBelowRange", Plugin::kVst3, With({"-i", "@in.wav", "HP Freq=10"}), "out of range; it takes 20 to 650", 1},
    ErrorCase{"ValueOutOfRangeVst2", Plugin::kVst2, With({"-i", "@in.wav", "Output=-30"}), "out of range; it takes -24 to 12", 1},
    ErrorCase{"ValueNotANumber", Plugin::kVst3, With({"-i", "@in.wav", "LF Gain=loud"}), "is not a number", 1},
    ErrorCase{"SwitchValueUnknown", Plugin::kVst3, With({"-i", "@in.wav", "special=maybe"}), "not one of its values (off, on)", 1},
    ErrorCase{"SwitchBetweenSteps", Plugin::kVst2, With({"-i", "@in.wav", "face=0.5"}), "is not one of its 2 values", 1},
    ErrorCase{"PluginMissing", Plugin::kNone, With({"--plugin", "@Nothing.vst3", "-i", "@in.wav"}), "cannot load the plug-in", 1},
    ErrorCase{"PluginNotALibrary", Plugin::kNone, With({"--plugin", "@garbage.so", "-i", "@in.wav"}), "cannot load the plug-in", 1},
    ErrorCase{"PluginNotVst3", Plugin::kNone, With({"--plugin", "%NoEntry.so", "-i", "@in.wav"}), "does not export ModuleEntry", 1},
    ErrorCase{"PluginNotVst2", Plugin::kNone, With({"--vst2", "--plugin", "%NoEntry.so", "-i", "@in.wav"}),
              "neither VSTPluginMain nor main", 1},
    ErrorCase{"ModuleEntryFails", Plugin::kNone, With({"--plugin", "%Broken.vst3", "-i", "@in.wav"}), "ModuleEntry failed", 1},
    ErrorCase{"NoFactory", Plugin::kNone, With({"--plugin", "%NoFactory.vst3", "-i", "@in.wav"}), "gives no factory", 1},
    ErrorCase{"Vst2EffectNotMade", Plugin::kNone, With({"--vst2", "--plugin", "%NullEffect.so", "-i", "@in.wav"}),
              "made no instance", 1},
    ErrorCase{"BundleWithoutLibrary", Plugin::kNone, With({"--plugin", "%", "-i", "@in.wav"}), "not a .vst3 bundle", 1},
    ErrorCase{"StateNotAStateFile", Plugin::kVst3, With({"--load-state", "@in.wav"}, false), "not an orvek-host state file", 1},
    ErrorCase{"StateOfUnknownKind", Plugin::kVst3, With({"--load-state", "@kind.state"}, false), "unknown kind", 1},
    ErrorCase{"StateCutShort", Plugin::kVst3, With({"--load-state", "@short.state"}, false), "cut short", 1},
    ErrorCase{"StateOfTheOtherFormat", Plugin::kVst3, With({"--load-state", "@vst2.state"}, false), "add --vst2", 1},
    ErrorCase{"StateOfTheOtherFormatVst2", Plugin::kVst2, With({"--load-state", "@vst3.state"}, false), "leave out --vst2", 1},
    ErrorCase{"OutputFolderMissing", Plugin::kVst3, {"-i", "@in.wav", "-o", "@no/such/folder/out.wav", "--plot", "@plot.png"},
              "does not exist", 1},
    ErrorCase{"UsageInputWithoutOutput", Plugin::kVst3, {"-i", "@in.wav", "--plot", "@plot.png"}, "needs an --output", 2},
    ErrorCase{"UsageBadBlockSize", Plugin::kVst3, With({"-i", "@in.wav", "--block", "0"}), "whole number from 1 to 65536", 2},
    ErrorCase{"UsageNotASetting", Plugin::kVst3, With({"-i", "@in.wav", "LF"}), "not a parameter setting", 2},
    ErrorCase{"UsageUnknownOption", Plugin::kVst3, With({"-i", "@in.wav", "--loud"}), "unknown option --loud", 2},
    ErrorCase{"UsageSameFileTwice", Plugin::kVst3, {"-i", "@in.wav", "-o", "@x.png", "--plot", "@x.png"}, "two different outputs", 2}),
  [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

} // namespace
