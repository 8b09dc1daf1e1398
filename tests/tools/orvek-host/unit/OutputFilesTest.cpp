/*
 * Checks that OutputFiles makes its changes all together or not at all. Reserve takes a
 * destination and returns another path in the same folder to write to; Commit then moves the
 * written files into place, and destruction without it throws them away. The tests write through
 * the reserved paths and then look at the folder's whole contents, so leftovers count as failures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/tools/orvek-host/HostProcess.h"
#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/OutputFiles.h"

namespace {

// The stream is a temporary, so the file is flushed and closed at the end of the statement, before
// anything reads or moves it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string Read(const std::string& path)
{
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(OutputFiles, CommitMovesEveryFileIntoPlace)
{
  ScratchFolder scratch;
  Write(scratch / "b.txt", "old");
  {
    OutputFiles outputs;
    const std::string a = outputs.Reserve(scratch / "a.txt");
    const std::string b = outputs.Reserve(scratch / "b.txt");
    // Staying in the destination's folder keeps both paths on one file system, where a rename can
    // replace the old file in one step.
    EXPECT_EQ(std::filesystem::path(a).parent_path(), scratch.Path());
    Write(a, "first");
    Write(b, "second");
    // Until Commit the destination still holds its old text, although the new text is already
    // written.
    EXPECT_EQ(Read(scratch / "b.txt"), "old");
    outputs.Commit();
  }
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(Read(scratch / "a.txt"), "first");
  EXPECT_EQ(Read(scratch / "b.txt"), "second");
}

TEST(OutputFiles, WithoutCommitNothingChanges)
{
  ScratchFolder scratch;
  Write(scratch / "keep.txt", "old");
  {
    OutputFiles outputs;
    Write(outputs.Reserve(scratch / "keep.txt"), "new");
    Write(outputs.Reserve(scratch / "new.txt"), "new");
  }
  // The scope has ended, so the destructor has run: the reserved files are gone and the new
  // destination never appeared.
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(Read(scratch / "keep.txt"), "old");
}

TEST(OutputFiles, RefusesDestinationsItCannotWrite)
{
  ScratchFolder scratch;
  OutputFiles outputs;
  EXPECT_THROW(outputs.Reserve(scratch / "missing/x.txt"), HostError);
  EXPECT_THROW(outputs.Reserve(scratch.Path().string()), HostError);
  EXPECT_THROW(outputs.Reserve(""), HostError);
  outputs.Reserve(scratch / "once.txt");
  // A destination named twice is a mistake in the command, hence UsageError, while an unusable
  // path is a HostError.
  EXPECT_THROW(outputs.Reserve(scratch / "once.txt"), UsageError);
}

} // namespace
