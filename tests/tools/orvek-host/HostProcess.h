#pragma once
// Runs the built orvek-host (or orvek-signal) as a child process, the way a user does, and
// gives back its exit status and what it printed. Paths of the tool and the deliverables
// come from the environment CTest sets.

#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
  int exitStatus = -1;  // the status, or 128 + signal
  std::string out;
  std::string err;
};

// argv[0] is the program. The child's standard input is /dev/null.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& scratch);

// The value of an environment variable the test needs; fails the test when it is missing.
std::string RequiredEnv(const char* name);

// A folder of its own for each test, removed with the object.
class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return mPath; }
  std::string operator/(const std::string& name) const { return (mPath / name).string(); }
  // Names of the entries, sorted; the test's own capture files are left out.
  std::vector<std::string> Entries() const;

private:
  std::filesystem::path mPath;
};
