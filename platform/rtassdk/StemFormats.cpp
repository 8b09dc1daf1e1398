/*
 * Range-checks the code, then indexes a fixed table: code 10 gives 8, code 11 gives 7, -1 gives 0.
 */
#include "platform/rtassdk/StemFormats.h"

#include <array>
#include <cstddef>

namespace {
constexpr std::array<int32_t, kRtasNumStemFormats> kChannelsOfStemFormat = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8, 7, 8};
}

int32_t ChannelCountOfStemFormat(int32_t stemFormat)
{
  if (stemFormat < 0 || stemFormat >= kRtasNumStemFormats) return 0;
  return kChannelsOfStemFormat[static_cast<std::size_t>(stemFormat)];
}
