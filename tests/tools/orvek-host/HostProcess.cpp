/*
 * Starts a child with its output sent to two files in the scratch folder, waits for it, then reads
 * those files back into the result and deletes them. Files rather than pipes mean that a child
 * with much to print cannot block while the parent waits. Problems in the helpers are recorded as
 * non-fatal test failures, so the calling test goes on with a default or empty value.
 */
#include "tests/tools/orvek-host/HostProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// RunProcess writes under these names and Entries() filters them out, so both must use the same
// constants.
constexpr const char* kOutCapture = ".captured-stdout";
constexpr const char* kErrCapture = ".captured-stderr";

std::string ReadFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& scratch)
{
  ProcessResult result;
  const std::string outPath = (scratch / kOutCapture).string();
  const std::string errPath = (scratch / kErrCapture).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  // The pointers borrow from argv's strings, which outlive the spawn; the cast only satisfies the
  // char* signature.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // argv[0] must be a path, since posix_spawn, unlike posix_spawnp, does not search PATH.
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return result;
  }
  int status = 0;
  // A signal can interrupt the wait, which then returns -1 and is begun again.
  while (waitpid(pid, &status, 0) < 0) {
  }
  // An exit with 2 gives 2; a child killed by SIGSEGV (11) gives 139, as a shell would report it.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}

std::string RequiredEnv(const char* name)
{
  const char* value = std::getenv(name);
  if (!value || !*value) {
    ADD_FAILURE() << name << " is not set; run this test through CTest";
    return {};
  }
  return value;
}

ScratchFolder::ScratchFolder()
{
  std::string pattern = (std::filesystem::temp_directory_path() / "orvek-host-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a scratch folder";
  mPath = pattern;
}

ScratchFolder::~ScratchFolder()
{
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(mPath, ignored);
}

std::vector<std::string> ScratchFolder::Entries() const
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(mPath)) {
    const std::string name = entry.path().filename().string();
    if (name != kOutCapture && name != kErrCapture) names.push_back(name);
  }
  // Directory order is unspecified; sorting lets two listings be compared with ==.
  std::sort(names.begin(), names.end());
  return names;
}
