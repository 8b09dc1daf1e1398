#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

std::string FindXvfb()
{
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / "Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

bool XvfbServer::Installed() { return !FindXvfb().empty(); }

std::unique_ptr<XvfbServer> XvfbServer::Start(int depth)
{
  const std::string program = FindXvfb();
  if (program.empty()) return nullptr;
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return nullptr;

  // Everything the child needs is made before fork: it only calls async-signal-safe functions.
  const std::string fd = "3";
  const std::string screen = "1024x768x" + std::to_string(depth);
  std::vector<std::string> args = {program, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();

  const pid_t pid = fork();
  if (pid < 0) {
    close(ready[0]);
    close(ready[1]);
    return nullptr;
  }
  if (pid == 0) {
    // The server goes when the test program goes, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    // dup2 clears close-on-exec on the copy; a pipe that already is fd 3 needs it cleared.
    if (ready[1] == 3)
      fcntl(3, F_SETFD, 0);
    else
      dup2(ready[1], 3);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(ready[1]);

  // The server writes its display number once it accepts connections.
  std::string number;
  pollfd waiting{ready[0], POLLIN, 0};
  for (;;) {
    if (poll(&waiting, 1, 20000) <= 0) break;
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return nullptr;
  }
  return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer* XvfbServer::Shared()
{
  static const std::unique_ptr<XvfbServer> server = Start(24);
  return server.get();
}

XvfbServer::~XvfbServer()
{
  kill(mPid, SIGTERM);
  waitpid(mPid, nullptr, 0);
}

void XvfbServer::MakeCurrent() const { setenv("DISPLAY", mDisplayName.c_str(), 1); }
