#pragma once
// The host's stem formats, by code, and the channel count the library gives each.

#include <cstdint>

constexpr int32_t kRtasStemFormatNone = -1;
constexpr int32_t kRtasNumStemFormats = 13;

// Channels of stem format codes 0 to 12; 0 for -1 or any other code.
int32_t ChannelCountOfStemFormat(int32_t stemFormat);
