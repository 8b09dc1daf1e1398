/*
 * Checks how ByteChunk lays out numbers and how it refuses bad reads and writes. A put appends to
 * the chunk, while a get takes a byte position and returns the position after the value, or -1.
 */
#include "platform/iplug/ByteChunk.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ByteChunk, DoublesAreLittleEndian)
{
  ByteChunk chunk;
  ASSERT_EQ(chunk.PutDouble(20.0), 8);
  // 20.0 is 1.25 * 2^4, so its bits are 0x4034000000000000, stored lowest byte first.
  const uint8_t expected[8] = {0, 0, 0, 0, 0, 0, 0x34, 0x40};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(chunk.GetBytes()[i], expected[i]) << i;
  double v = 0;
  EXPECT_EQ(chunk.GetDouble(&v, 0), 8);
  EXPECT_EQ(v, 20.0);
}

TEST(ByteChunk, Int32RoundTripAndByteOrder)
{
  ByteChunk chunk;
  chunk.PutInt32(0x70666674);
  chunk.PutInt32(-2);
  EXPECT_EQ(chunk.Size(), 8);
  EXPECT_EQ(chunk.GetBytes()[0], 0x74);
  EXPECT_EQ(chunk.GetBytes()[3], 0x70);
  int32_t a = 0, b = 0;
  EXPECT_EQ(chunk.GetInt32(&a, 0), 4);
  // Reading 4 bytes at position 4 gives 8, ready to pass to the next read.
  EXPECT_EQ(chunk.GetInt32(&b, 4), 8);
  EXPECT_EQ(a, 0x70666674);
  EXPECT_EQ(b, -2);
}

TEST(ByteChunk, ReadsPastTheEndFailWithoutTouchingTheTarget)
{
  ByteChunk chunk;
  chunk.PutInt32(7);
  double v = 1.5;
  EXPECT_EQ(chunk.GetDouble(&v, 0), -1);
  EXPECT_EQ(v, 1.5);
  int32_t i = 3;
  // Only 4 bytes exist, so an int32 at position 1 would need one byte too many.
  EXPECT_EQ(chunk.GetInt32(&i, 1), -1);
  EXPECT_EQ(chunk.GetInt32(&i, -4), -1);
  EXPECT_EQ(chunk.GetInt32(&i, 4), -1);
  EXPECT_EQ(i, 3);
}

TEST(ByteChunk, PutBytesRejectsBadArguments)
{
  ByteChunk chunk;
  EXPECT_EQ(chunk.PutBytes(nullptr, 4), 0);
  EXPECT_EQ(chunk.PutBytes("x", -1), 0);
  EXPECT_EQ(chunk.Size(), 0);
  EXPECT_FALSE(chunk.Resize(-1));
  EXPECT_TRUE(chunk.Resize(3));
  EXPECT_EQ(chunk.Size(), 3);
}
