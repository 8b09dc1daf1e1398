#pragma once
// Stem formats: the layout index in the upper 16 bits, the channel count in the lower 16.

#include <cstdint>

enum AAX_EStemFormat : uint32_t {
  AAX_eStemFormat_Mono = 0x00000001,
  AAX_eStemFormat_Stereo = 0x00010002,
  AAX_eStemFormat_LCR = 0x00020003,
  AAX_eStemFormat_Quad = 0x00040004,
  AAX_eStemFormat_5_0 = 0x00050005,
  AAX_eStemFormat_5_1 = 0x00060006,
  AAX_eStemFormat_6_1 = 0x00080007,
  AAX_eStemFormat_7_1_DTS = 0x000C0008,
  // Layout index -100, no channels.
  AAX_eStemFormat_None = 0xFF9C0000,
};

constexpr int AAX_STEM_FORMAT_CHANNEL_COUNT(uint32_t stemFormat)
{
  return static_cast<int>(stemFormat & 0xFFFFu);
}
