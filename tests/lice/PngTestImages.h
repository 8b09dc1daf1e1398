#pragma once
// Small PNG files made on the fly for the decoder tests.

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

struct RGBA8 {
  std::uint8_t r, g, b, a;
};

// Encodes width x height straight-alpha pixels (row by row) as an 8-bit RGBA PNG.
Bytes EncodeRGBA(int width, int height, const std::vector<RGBA8>& pixels);
// Encodes 8-bit grey levels as a grey PNG without alpha.
Bytes EncodeGray(int width, int height, const std::vector<std::uint8_t>& levels);

// Offset of the first chunk of this type ("IHDR", "IDAT", ...), or -1.
long FindChunk(const Bytes& png, const std::string& type);
// Recomputes the CRC of the chunk that starts at offset (its length field).
void FixChunkCrc(Bytes& png, long offset);
void PutBigEndian32(Bytes& png, long offset, std::uint32_t value);
