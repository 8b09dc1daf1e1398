#pragma once
// Where hosts look for plug-ins on Linux when no path is given.

#include <string>
#include <vector>

// The folders searched, in order: the user's, then the system's, then vst3/ (or vst/) beside
// the program.
std::vector<std::string> PluginSearchFolders(bool vst2, const std::string& home, const std::string& programFolder);

// The first Orvek.vst3 (or Orvek.so) in those folders. Throws HostError listing where it looked.
std::string FindInstalledPlugin(bool vst2);
