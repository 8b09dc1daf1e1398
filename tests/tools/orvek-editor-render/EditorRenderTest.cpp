// The editor render tool: its PNG holds exactly the picture the editor draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/Orvek.h"
#include "platform/igraphics/IGraphicsWin.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/lice/LICE_PNG.h"
#include "platform/resources/ModuleHandle.h"
#include "tools/orvek-editor-render/PngWriter.h"

namespace {

// The process ID in the name keeps test programs that run at the same time off each other's files.
// Within one run the caller must pass a different name for each file.
std::string ScratchPath(const char* name)
{
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/orvek-editor-render-test-" + std::to_string(::getpid()) + "-" + name;
}

// A missing file is no error here: the vector stays empty, and RefusesUnknownSettings counts on
// the decoder giving null for it.
std::unique_ptr<LICE_MemBitmap> ReadPNG(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LICE_LoadPNGFromMemory(bytes.data(), bytes.size());
}

bool SamePixels(const LICE_IBitmap& a, const LICE_IBitmap& b)
{
  // Sizes come first, because the loop takes its bounds from a and would read outside a smaller b.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

// Returns the wait status from std::system, not the exit code: an exit with 1 arrives as 256 on
// Linux. Compare it with 0 only. A shell splits args, so names with spaces need quotes inside the
// string.
int RunTool(const std::string& args) { return std::system((std::string(ORVEK_EDITOR_RENDER) + " " + args + " >/dev/null 2>&1").c_str()); }

}  // namespace

TEST(PngWriter, WritesWhatTheDecoderReadsBack)
{
  LICE_MemBitmap picture(7, 3);
  // Every pixel differs, and column 3 has alpha 0 over a colour that is not black (90, 80 * y,
  // 252), so a writer that drops the colour of transparent pixels is caught.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) picture.SetPixel(x, y, LICE_RGBA(30 * x, 80 * y, 255 - x, x == 3 ? 0 : 200 + y));
  const std::string path = ScratchPath("roundtrip.png");
  std::string error;
  ASSERT_TRUE(WritePNG(path.c_str(), picture, &error)) << error;
  const auto back = ReadPNG(path);
  std::remove(path.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SamePixels(picture, *back));
}

TEST(PngWriter, ReportsFilesItCannotWrite)
{
  std::string error;
  EXPECT_FALSE(WritePNG("/nonexistent-dir/x.png", LICE_MemBitmap(2, 2), &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
  EXPECT_FALSE(WritePNG(ScratchPath("empty.png").c_str(), LICE_MemBitmap(), &error));
}

TEST(EditorRender, PictureIsTheEditorWithTheSettings)
{
  const std::string path = ScratchPath("editor.png");
  ASSERT_EQ(RunTool("-o " + path + " \"LMF Gain=6\" bypass=on"), 0);
  const auto rendered = ReadPNG(path);
  std::remove(path.c_str());
  ASSERT_NE(rendered, nullptr);
  EXPECT_EQ(rendered->Width(), 805);
  EXPECT_EQ(rendered->Height(), 198);

  SetPluginModuleHandle(const_cast<void*>(CurrentModuleHandle()));
  // The expected picture is drawn in this process from the same two settings, so these values must
  // change together with the command line above.
  Orvek plug{IPlugInstanceInfo{}};
  plug.GetParam(kLMFGain)->Set(6.0);
  plug.GetParam(kBypass)->Set(1.0);
  plug.RedrawParamControls();
  ASSERT_TRUE(plug.GetGUI()->OpenWindow(nullptr));
  EXPECT_TRUE(SamePixels(*rendered, *plug.GetGUI()->GetDrawBitmap()));
}

TEST(EditorRender, RefusesUnknownSettings)
{
  const std::string path = ScratchPath("refused.png");
  // The bare "-o" runs alone to test an option without its value; the other entries get a valid
  // output path, so only the setting can be the reason to fail.
  for (const char* bad : {"nonsense=1", "\"LP Freq=abc\"", "16=1", "bypass=maybe", "-o"})
    EXPECT_NE(RunTool(std::string(bad) == "-o" ? bad : "-o " + path + " " + bad), 0) << bad;
  EXPECT_EQ(ReadPNG(path), nullptr);
}
