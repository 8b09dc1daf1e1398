/*
 * Builds the list of candidate folders from the home folder, the system paths and the program's
 * own location, then returns the first candidate that exists. The test is for existence alone, so
 * a bundle folder and a plain file both count.
 */
#include "tools/orvek-host/PluginLocator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "tools/orvek-host/HostError.h"

namespace {

std::string ProgramFolder()
{
  char path[PATH_MAX] = {};
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  // An empty result makes PluginSearchFolders leave out the folder beside the program.
  if (n <= 0) return {};
  std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

} // namespace

std::vector<std::string> PluginSearchFolders(bool vst2, const std::string& home, const std::string& programFolder)
{
  const std::string kind = vst2 ? "vst" : "vst3";
  std::vector<std::string> folders;
  if (!home.empty()) folders.push_back(home + "/." + kind);
  folders.push_back("/usr/local/lib/" + kind);
  folders.push_back("/usr/lib/" + kind);
  if (!programFolder.empty()) folders.push_back(programFolder + "/" + kind);
  return folders;
}

std::string FindInstalledPlugin(bool vst2)
{
  const char* home = std::getenv("HOME");
  const std::string name = vst2 ? "Orvek.so" : "Orvek.vst3";
  std::string looked;
  // getenv gives null when HOME is unset, and a std::string cannot be made from null; the empty
  // string skips the user's folder.
  for (const std::string& folder : PluginSearchFolders(vst2, home ? home : "", ProgramFolder())) {
    const std::string candidate = folder + "/" + name;
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0) return candidate;
    looked += "\n  " + candidate;
  }
  throw HostError("no installed " + name + " found; looked for:" + looked +
                  "\nInstall it (scripts/main.sh does) or name it with --plugin.");
}
