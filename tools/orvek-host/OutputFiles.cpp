/*
 * Reserves temporary files and renames them to their destinations on Commit. The list of entries
 * holds the files not yet moved, so Discard can run at any moment, after a full Commit, a failed
 * one or none, and remove just those.
 */
#include "tools/orvek-host/OutputFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/orvek-host/HostError.h"

namespace {

std::string FolderOf(const std::string& path)
{
  // "out.wav" gives ".", "/out.wav" gives "/", and "a/b/out.wav" gives "a/b".
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

} // namespace

OutputFiles::~OutputFiles() { Discard(); }

std::string OutputFiles::Reserve(const std::string& destination)
{
  if (destination.empty()) throw UsageError("an output file name is empty");
  // Two entries with one destination would let the later rename replace the earlier result.
  for (const Entry& entry : mEntries)
    if (entry.destination == destination) throw UsageError(destination + " is named for two different outputs");
  struct stat st {};
  if (stat(destination.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw HostError("cannot write " + destination + ": it is a folder");
  const std::string folder = FolderOf(destination);
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw HostError("cannot write " + destination + ": the folder " + folder + " does not exist");

  // Hidden and in the same folder, so the final rename stays on one file system.
  const size_t slash = destination.rfind('/');
  const std::string prefix = slash == std::string::npos ? std::string() : destination.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? destination : destination.substr(slash + 1);
  std::string pattern = prefix + "." + base + ".orvek-host-XXXXXX";
  // Creates the file and replaces the X's within pattern, which from here on holds the real name.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw HostError("cannot write " + destination + ": " + std::strerror(errno));
  close(fd);
  mEntries.push_back({pattern, destination});
  return pattern;
}

void OutputFiles::Commit()
{
  // The mask can be read only by setting it, so it is put back at once. A mask of 022 turns 0666
  // into 0644.
  const mode_t mask = umask(0);
  umask(mask);
  while (!mEntries.empty()) {
    const Entry entry = mEntries.front();
    // The permissions an ordinary new file gets, not mkstemp's 0600.
    chmod(entry.temporary.c_str(), 0666 & ~mask);
    if (std::rename(entry.temporary.c_str(), entry.destination.c_str()) != 0)
      throw HostError("cannot move the result into " + entry.destination + ": " + std::strerror(errno));
    // Dropped only after its rename has succeeded: a throw above leaves this entry and the later
    // ones for Discard.
    mEntries.erase(mEntries.begin());
  }
}

void OutputFiles::Discard()
{
  for (const Entry& entry : mEntries) unlink(entry.temporary.c_str());
  mEntries.clear();
}
