#pragma once
// Growable byte buffer for saved state. Multi-byte values are stored little-endian
// whatever the machine's byte order, so a state written on one host reads on any other.

#include <cstdint>
#include <cstring>
#include <vector>

class ByteChunk {
public:
  int Size() const { return static_cast<int>(mBytes.size()); }
  const uint8_t* GetBytes() const { return mBytes.data(); }
  uint8_t* GetBytes() { return mBytes.data(); }
  void Clear() { mBytes.clear(); }

  // Sets the size; new bytes are zero. False (size unchanged) when it cannot grow.
  bool Resize(int newSize);
  // Appends n bytes. Returns the new size, or 0 when the buffer cannot grow.
  int PutBytes(const void* data, int n);
  // Copies n bytes from startPos into dst. Returns the position after them, or -1 when
  // fewer than n bytes remain (dst untouched).
  int GetBytes(void* dst, int n, int startPos) const;

  int PutInt32(int32_t value);
  int PutUInt32(uint32_t value);
  int PutDouble(double value);
  int PutByte(uint8_t value) { return PutBytes(&value, 1); }
  int GetInt32(int32_t* value, int startPos) const;
  int GetUInt32(uint32_t* value, int startPos) const;
  int GetDouble(double* value, int startPos) const;
  int GetByte(uint8_t* value, int startPos) const { return GetBytes(value, 1, startPos); }

  bool IsEqual(const ByteChunk& other) const { return mBytes == other.mBytes; }

  static void StoreLE64(uint8_t* dst, uint64_t v);
  static uint64_t LoadLE64(const uint8_t* src);
  static void StoreLE32(uint8_t* dst, uint32_t v);
  static uint32_t LoadLE32(const uint8_t* src);

private:
  std::vector<uint8_t> mBytes;
};
