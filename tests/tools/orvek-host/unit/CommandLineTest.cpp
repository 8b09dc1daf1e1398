/*
 * Hands argument lists, without a program name, to ParseCommandLine and checks the HostOptions
 * that come back or the UsageError that is thrown. Settings stay raw "name=value" text at this
 * stage, in the order given, so whether a parameter exists or takes the value is not decided here.
 * The paths are made up and only compared as text.
 */
#include <gtest/gtest.h>

#include "tools/orvek-host/CommandLine.h"
#include "tools/orvek-host/HostError.h"

namespace {

TEST(CommandLine, ReadsARenderWithSettings)
{
  // Both ways of giving a value appear, as the next word and after "=". A bare word with "=" in it
  // and the value of -s end up in the same list of settings.
  const HostOptions o = ParseCommandLine({"-i", "in.wav", "--output=out.wav", "LF Gain=6", "-s", "special=on", "--block",
                                          "256", "--double", "--float", "--plot", "p.png", "--plot-method", "sweep",
                                          "--editor", "e.png", "--vst2", "--plugin", "x.so", "--no-progress"});
  EXPECT_EQ(o.inputPath, "in.wav");
  EXPECT_EQ(o.outputPath, "out.wav");
  EXPECT_EQ(o.settings, (std::vector<std::string>{"LF Gain=6", "special=on"}));
  EXPECT_EQ(o.blockSize, 256);
  EXPECT_EQ(o.sampleSize, SampleSize::k64);
  EXPECT_TRUE(o.floatOutput);
  EXPECT_EQ(o.plotPath, "p.png");
  EXPECT_EQ(o.plotMethod, MeasureMethod::kSweep);
  EXPECT_EQ(o.editorPath, "e.png");
  EXPECT_TRUE(o.vst2);
  EXPECT_EQ(o.pluginPath, "x.so");
  EXPECT_EQ(o.progress, ProgressBar::Mode::kNever);
}

TEST(CommandLine, DefaultsAreThoseDocumented)
{
  const HostOptions o = ParseCommandLine({"--list"});
  EXPECT_TRUE(o.list);
  EXPECT_EQ(o.blockSize, 512);
  EXPECT_EQ(o.sampleSize, SampleSize::k32);
  EXPECT_EQ(o.plotMethod, MeasureMethod::kImpulse);
  EXPECT_EQ(o.progress, ProgressBar::Mode::kAuto);
  EXPECT_FALSE(o.vst2);
  EXPECT_FALSE(o.sampleRate.has_value());
  // A rate is accepted here because the plot has no input file to take one from.
  EXPECT_EQ(ParseCommandLine({"--plot", "p.png", "--rate", "96000"}).sampleRate, 96000.0);
  // After "--" even words starting with '-' are settings.
  EXPECT_EQ(ParseCommandLine({"--list", "--", "-x=1"}).settings, std::vector<std::string>{"-x=1"});
}

TEST(CommandLine, RefusesWhatItCannotTake)
{
  // Nearly all rows on one option start from --list, which is a valid command by itself, so the
  // refusal must come from what follows it. The others break a rule between options, such as an
  // output without an input, --float without a render or the same option twice. Settings alone are
  // refused because they ask for no result.
  const std::vector<std::vector<std::string>> bad = {
    {},
    {"LF Gain=6"},
    {"--list", "--block", "0"},
    {"--list", "--block", "65537"},
    {"--list", "--block", "12.5"},
    {"--list", "--block"},
    {"--list", "--precision", "16"},
    {"--list", "--plot-method", "noise"},
    {"-o", "out.wav"},
    {"-i", "in.wav", "--plot", "p.png"},
    {"-i", "a.wav", "-i", "b.wav", "-o", "c.wav"},
    {"--plot", "p.png", "--float"},
    {"-i", "in.wav", "-o", "out.wav", "--rate", "48000"},
    {"--plot", "p.png", "--rate", "100"},
    {"--list", "nonsense"},
    {"--list", "--frobnicate"},
    {"--list=yes"},
    {"--plot="},
  };
  for (const std::vector<std::string>& args : bad) {
    std::string joined;
    // The brackets keep the words apart in a failure message, so an option with a missing value
    // can be told from one with an empty value.
    for (const std::string& a : args) joined += "[" + a + "]";
    EXPECT_THROW(ParseCommandLine(args), UsageError) << joined;
  }
}

TEST(CommandLine, HelpNeedsNothingElse)
{
  // Help is exempt from the rule that a command has to ask for some result.
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_NE(std::string(UsageText()).find("--plot-method"), std::string::npos);
}

} // namespace
