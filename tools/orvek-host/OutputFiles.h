#pragma once
// Every file the tool writes goes first to a temporary file beside its destination. Commit
// renames them all into place; without a commit (an error, an interruption) the destructor
// removes them, so no partial output is ever left where the user asked for it.

#include <string>
#include <vector>

class OutputFiles {
public:
  OutputFiles() = default;
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;
  ~OutputFiles();

  // Makes a temporary file for destination and returns its path. Throws HostError when the
  // destination cannot be written or is already an output of this run.
  std::string Reserve(const std::string& destination);
  // Moves every reserved file into place. Throws HostError if a rename fails; the files not
  // yet moved are removed then.
  void Commit();
  // Removes every temporary file not yet moved.
  void Discard();

private:
  struct Entry {
    std::string temporary;
    std::string destination;
  };
  std::vector<Entry> mEntries;
};
