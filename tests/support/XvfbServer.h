#pragma once
// An Xvfb server for the length of a test program: started on a display number that it
// picks itself (-displayfd), stopped with the program (or when the program dies).

#include <memory>
#include <string>
#include <sys/types.h>

class XvfbServer {
public:
  // True when an Xvfb executable is on the PATH.
  static bool Installed();
  // Starts a server of one 1024 x 768 screen of the given depth; null when it did not come up.
  static std::unique_ptr<XvfbServer> Start(int depth);
  // The shared 24-bit server of this program, started on first use; null as for Start.
  static XvfbServer* Shared();

  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer();

  // ":N"
  const std::string& DisplayName() const { return mDisplayName; }
  // Points $DISPLAY at this server, so the editor's connection goes there.
  void MakeCurrent() const;

private:
  XvfbServer(pid_t pid, std::string displayName) : mPid(pid), mDisplayName(std::move(displayName)) {}

  pid_t mPid;
  std::string mDisplayName;
};
