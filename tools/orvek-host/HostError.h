#pragma once
// The one error type of orvek-host: a message for the user and the exit status it ends with.

#include <stdexcept>
#include <string>

class HostError : public std::runtime_error {
public:
  static constexpr int kRuntimeStatus = 1;
  static constexpr int kUsageStatus = 2;

  explicit HostError(const std::string& message, int exitStatus = kRuntimeStatus)
    : std::runtime_error(message), mExitStatus(exitStatus)
  {
  }

  int ExitStatus() const { return mExitStatus; }

private:
  int mExitStatus;
};

// A mistake in the command line; main prints the usage hint with it.
class UsageError : public HostError {
public:
  explicit UsageError(const std::string& message) : HostError(message, kUsageStatus) {}
};
