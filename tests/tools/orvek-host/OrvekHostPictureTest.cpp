// The listing, the response plot and the editor picture of the real deliverables.

#include <cmath>

#include "tests/tools/orvek-host/HostTest.h"
#include "tools/orvek-host/ResponsePlot.h"

namespace {

class PictureTest : public HostTest {};

TEST_F(PictureTest, ListShowsEveryHostParameterInOrder)
{
  const ProcessResult vst3 = Host(Format::kVst3, {"--list"});
  ASSERT_EQ(vst3.exitStatus, 0) << vst3.err;
  const ProcessResult vst2 = Host(Format::kVst2, {"--list"});
  ASSERT_EQ(vst2.exitStatus, 0) << vst2.err;
  EXPECT_NE(vst3.out.find("18 parameters"), std::string::npos) << vst3.out;
  EXPECT_NE(vst2.out.find("16 parameters"), std::string::npos) << vst2.out;
  // VST3 adds its program change and its own bypass in front of the plug-in's sixteen.
  const std::vector<std::string> vst3Rows = {"#prst  Preset", "#bpas  Bypass", "#0     HP Freq", "#12    Output",
                                             "#13    Bypass", "#15    face"};
  // The search position moves to the start of each match, so a row is only found if it stands
  // behind the one before it. A missing row leaves the position at npos, and then the rows after
  // it fail as well.
  size_t at = 0;
  for (const std::string& row : vst3Rows) {
    at = vst3.out.find(row, at);
    EXPECT_NE(at, std::string::npos) << row << "\n" << vst3.out;
  }
  // These texts hold the padding between the columns, so a changed column width fails here just as
  // a changed value or range does.
  EXPECT_NE(vst3.out.find("20.00 %     0.000000    20 to 650"), std::string::npos) << vst3.out;
  EXPECT_NE(vst2.out.find("off         0.000000    off | on"), std::string::npos) << vst2.out;
}

TEST_F(PictureTest, PlotIsAPngOfTheDocumentedSize)
{
  // Both ways of measuring have to end in a picture of the same size, and the method's name goes
  // into the file name so that each run writes its own.
  for (const char* method : {"impulse", "sweep"}) {
    const std::string plot = scratch / (std::string(method) + ".png");
    const ProcessResult r = Host(Format::kVst3, {"LF Gain=6", "--plot", plot, "--plot-method", method});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const PngSize size = ReadPngSize(plot);
    EXPECT_EQ(size.width, static_cast<unsigned>(kPlotWidth)) << method;
    EXPECT_EQ(size.height, static_cast<unsigned>(kPlotHeight)) << method;
  }
}

TEST_F(PictureTest, PlotFollowsTheSettings)
{
  ASSERT_EQ(Host(Format::kVst3, {"--plot", scratch / "flat.png"}).exitStatus, 0);
  ASSERT_EQ(Host(Format::kVst3, {"--plot", scratch / "boost.png", "HF Gain=12"}).exitStatus, 0);
  ASSERT_EQ(Host(Format::kVst2, {"--plot", scratch / "boost2.png", "HF Gain=12"}).exitStatus, 0);
  // The curve itself is not read. Different bytes are enough to show that the setting reached the
  // measurement, as both runs use one format and differ in nothing else but the file name.
  EXPECT_NE(FileBytes(scratch / "flat.png"), FileBytes(scratch / "boost.png"));
  // Both formats measure the same core; only the subtitle naming the format differs.
  EXPECT_EQ(ReadPngSize(scratch / "boost2.png").width, static_cast<unsigned>(kPlotWidth));
}

TEST_F(PictureTest, EditorPictureShowsTheSettings)
{
  ASSERT_EQ(Host(Format::kVst3, {"--editor", scratch / "default.png"}).exitStatus, 0);
  ASSERT_EQ(Host(Format::kVst3, {"--editor", scratch / "special.png", "special=on", "LF Gain=12"}).exitStatus, 0);
  ASSERT_EQ(Host(Format::kVst2, {"--editor", scratch / "special2.png", "special=on", "LF Gain=12"}).exitStatus, 0);
  const PngSize size = ReadPngSize(scratch / "default.png");
  EXPECT_EQ(size.width, 805u);
  EXPECT_EQ(size.height, 198u);
  EXPECT_NE(FileBytes(scratch / "default.png"), FileBytes(scratch / "special.png"));
  // Equal bytes across the formats mean that the editor picture must not carry anything that names
  // the format, unlike the plot with its subtitle.
  EXPECT_EQ(FileBytes(scratch / "special.png"), FileBytes(scratch / "special2.png"));
}

TEST_F(PictureTest, EverythingInOneRun)
{
  SignalRecipe recipe;
  recipe.seconds = 0.3;
  const std::string in = WriteSignal("in.wav", recipe);
  const ProcessResult r = Host(Format::kVst3, {"-i", in, "-o", scratch / "out.wav", "--plot", scratch / "plot.png",
                                               "--editor", scratch / "editor.png", "--save-state", scratch / "s.state",
                                               "LMF Gain=-6", "special=on"});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // The whole folder is compared, so a temporary file left behind by the run fails the test. The
  // input is in the list because it was written to the same folder.
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"editor.png", "in.wav", "out.wav", "plot.png", "s.state"}));
  // The input is left out here, as only the files the run wrote have to be named on standard
  // output.
  for (const char* name : {"out.wav", "plot.png", "editor.png", "s.state"})
    EXPECT_NE(r.out.find(scratch / name), std::string::npos) << name << " not named in:\n" << r.out;
}

} // namespace
