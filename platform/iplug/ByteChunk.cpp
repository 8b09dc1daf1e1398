/*
 * Appends values to a growing byte buffer and reads them back from given positions, with numbers
 * stored low byte first whatever the machine's own order. Each Put ends in PutBytes and each Get
 * in GetBytes, which hold the bounds checks. A Get returns the position after what it read, ready
 * to be the next startPos.
 */
#include "platform/iplug/ByteChunk.h"

#include <bit>
#include <climits>
#include <new>
#include <stdexcept>

bool ByteChunk::Resize(int newSize)
{
  if (newSize < 0) return false;
  try {
    mBytes.resize(static_cast<size_t>(newSize));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

int ByteChunk::PutBytes(const void* data, int n)
{
  // Failure is 0 and leaves the chunk unchanged; putting no bytes into an empty chunk returns 0 as
  // well.
  if (n < 0 || (data == nullptr && n > 0)) return 0;
  const int oldSize = Size();
  if (n > INT_MAX - oldSize) return 0;
  if (!Resize(oldSize + n)) return 0;
  if (n > 0) std::memcpy(mBytes.data() + oldSize, data, static_cast<size_t>(n));
  return Size();
}

int ByteChunk::GetBytes(void* dst, int n, int startPos) const
{
  // Subtracting avoids the overflow that startPos + n could cause. With 10 bytes, reading 4 at 8
  // fails as 4 > 2. A startPos of -1 fails too, so an error carries through chained reads.
  if (startPos < 0 || n < 0 || startPos > Size() || n > Size() - startPos) return -1;
  if (n > 0) std::memcpy(dst, mBytes.data() + startPos, static_cast<size_t>(n));
  return startPos + n;
}

void ByteChunk::StoreLE64(uint8_t* dst, uint64_t v)
{
  for (int i = 0; i < 8; ++i) dst[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t ByteChunk::LoadLE64(const uint8_t* src)
{
  uint64_t v = 0;
  // Without the cast the byte would be shifted as an int, too narrow for shifts of 32 and more.
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(src[i]) << (8 * i);
  return v;
}

void ByteChunk::StoreLE32(uint8_t* dst, uint32_t v)
{
  for (int i = 0; i < 4; ++i) dst[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t ByteChunk::LoadLE32(const uint8_t* src)
{
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(src[i]) << (8 * i);
  return v;
}

int ByteChunk::PutUInt32(uint32_t value)
{
  uint8_t b[4];
  StoreLE32(b, value);
  return PutBytes(b, 4);
}

int ByteChunk::PutInt32(int32_t value) { return PutUInt32(static_cast<uint32_t>(value)); }

int ByteChunk::PutDouble(double value)
{
  uint8_t b[8];
  StoreLE64(b, std::bit_cast<uint64_t>(value));
  return PutBytes(b, 8);
}

int ByteChunk::GetUInt32(uint32_t* value, int startPos) const
{
  uint8_t b[4];
  const int pos = GetBytes(b, 4, startPos);
  // On failure the caller's value keeps what it had.
  if (pos >= 0) *value = LoadLE32(b);
  return pos;
}

int ByteChunk::GetInt32(int32_t* value, int startPos) const
{
  uint32_t u = 0;
  const int pos = GetUInt32(&u, startPos);
  if (pos >= 0) *value = static_cast<int32_t>(u);
  return pos;
}

int ByteChunk::GetDouble(double* value, int startPos) const
{
  uint8_t b[8];
  const int pos = GetBytes(b, 8, startPos);
  if (pos >= 0) *value = std::bit_cast<double>(LoadLE64(b));
  return pos;
}
