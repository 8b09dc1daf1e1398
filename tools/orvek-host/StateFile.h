#pragma once
// The state file: what the format's own state calls handed out, framed so that a later run
// can tell it apart from any other file. Little-endian throughout:
//   8 bytes "OVKSTATE", uint32 version 1, uint32 kind (PluginState::Kind),
//   uint32 section count, then per section a uint32 length and that many bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/orvek-host/PluginHost.h"

std::vector<uint8_t> EncodeStateFile(const PluginState& state);
// Throws HostError naming `source` when the bytes are not a state file of a known kind.
PluginState DecodeStateFile(const std::vector<uint8_t>& bytes, const std::string& source);

// Whole-file helpers; both throw HostError.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

const char* StateKindName(PluginState::Kind kind);
