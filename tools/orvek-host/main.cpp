// orvek-host: a command-line host for the Orvek deliverables. Every failure ends here as one
// message on standard error and a non-zero exit status; nothing partial stays on disk.

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "tools/orvek-host/CommandLine.h"
#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/HostSession.h"

int main(int argc, char** argv)
{
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const HostOptions options = ParseCommandLine(args);
    if (options.help) {
      std::fputs(UsageText(), stdout);
      return 0;
    }
    return RunHost(options);
  } catch (const UsageError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "orvek-host: %s\nTry orvek-host --help.\n", e.what());
    return e.ExitStatus();
  } catch (const HostError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "orvek-host: error: %s\n", e.what());
    return e.ExitStatus();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "orvek-host: error: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvek-host: error: %s\n", e.what());
  }
  return HostError::kRuntimeStatus;
}
