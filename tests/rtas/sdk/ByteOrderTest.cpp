/*
 * Checks which fields of a resource are byte-swapped in place for its type. The test data holds
 * its own offset in every byte, so a swapped field reads as descending numbers and an untouched
 * one as its offsets.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>

#include "platform/rtassdk/ByteOrder.h"

namespace {
std::array<uint8_t, 64> Sequence()
{
  std::array<uint8_t, 64> bytes{};
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

// A field of width 4 at offset 20 must read 23, 22, 21, 20.
void ExpectReversed(const std::array<uint8_t, 64>& bytes, int offset, int width)
{
  for (int i = 0; i < width; ++i) EXPECT_EQ(bytes[offset + i], offset + width - 1 - i) << "byte " << offset + i;
}

void ExpectUntouched(const std::array<uint8_t, 64>& bytes, int from, int to)
{
  for (int i = from; i < to; ++i) EXPECT_EQ(bytes[i], i) << "byte " << i;
}

TEST(ByteOrderTest, ThingSwapsFiveLongsThenFourLongShortPairs)
{
  auto bytes = Sequence();
  EXPECT_EQ(RtasSwapResourceByteOrder(RtasFourCC("thng"), bytes.data(), 64), 1);
  for (int offset = 0; offset < 20; offset += 4) ExpectReversed(bytes, offset, 4);
  // The pairs take 6 bytes each and follow the five longs directly, from 20 up to 38 + 6 = 44.
  for (int offset : {20, 26, 32, 38}) {
    ExpectReversed(bytes, offset, 4);
    ExpectReversed(bytes, offset + 4, 2);
  }
  ExpectUntouched(bytes, 44, 64);
}

TEST(ByteOrderTest, CodeFragmentSwapsTheLongAt32Only)
{
  auto bytes = Sequence();
  EXPECT_EQ(RtasSwapResourceByteOrder(RtasFourCC("cfrg"), bytes.data(), 64), 1);
  ExpectUntouched(bytes, 0, 32);
  ExpectReversed(bytes, 32, 4);
  ExpectUntouched(bytes, 36, 64);
}

TEST(ByteOrderTest, OtherTypesAndShortDataAreLeftAlone)
{
  struct Case {
    OSType type;
    int32_t size;
  };
  // 43 and 35 are one byte short of the last field's end, and then even the fields that would fit
  // stay unswapped.
  for (const Case& c : {Case{RtasFourCC("STR "), 64}, Case{RtasFourCC("THNG"), 64}, Case{RtasFourCC("thng"), 43},
                        Case{RtasFourCC("cfrg"), 35}}) {
    auto bytes = Sequence();
    EXPECT_EQ(RtasSwapResourceByteOrder(c.type, bytes.data(), c.size), 0);
    ExpectUntouched(bytes, 0, 64);
  }
  EXPECT_EQ(RtasSwapResourceByteOrder(RtasFourCC("thng"), nullptr, 64), 0);
}
} // namespace
