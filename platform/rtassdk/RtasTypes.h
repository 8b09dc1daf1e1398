#pragma once
// Basic types and result codes of the RTAS plug-in library stand-in.

#include <cstdint>

using OSType = uint32_t;
using ComponentResult = int32_t;

// Four-character code, first character in the most significant byte.
constexpr OSType RtasFourCC(const char (&code)[5])
{
  return (static_cast<OSType>(static_cast<uint8_t>(code[0])) << 24) |
         (static_cast<OSType>(static_cast<uint8_t>(code[1])) << 16) |
         (static_cast<OSType>(static_cast<uint8_t>(code[2])) << 8) | static_cast<OSType>(static_cast<uint8_t>(code[3]));
}

// Result codes the library and its clients use.
constexpr ComponentResult kRtasNoErr = 0;
// NewPlugIn: the plug-in group could not be made.
constexpr ComponentResult kRtasNoGroupErr = -7003;
// NewPlugIn: any other failure while the group was made or initialised.
constexpr ComponentResult kRtasInitFailedErr = -7401;
// The companion resource file's path does not fit its buffers.
constexpr ComponentResult kRtasModulePathErr = -7402;
// A chunk request that names an unknown chunk, or whose data cannot be produced.
constexpr ComponentResult kRtasChunkRangeErr = -7157;
// The host asked for an instance, but no process was made.
constexpr ComponentResult kRtasNoProcessErr = -7053;
// A request that names something that does not exist (control, type, view).
constexpr ComponentResult kRtasParamErr = -7050;
