#include "platform/rtassdk/StemFormats.h"

#include <array>

namespace {
constexpr std::array<int32_t, kRtasNumStemFormats> kChannelsOfStemFormat = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8, 7, 8};
}

int32_t ChannelCountOfStemFormat(int32_t stemFormat)
{
  if (stemFormat < 0 || stemFormat >= kRtasNumStemFormats) return 0;
  return kChannelsOfStemFormat[static_cast<size_t>(stemFormat)];
}
