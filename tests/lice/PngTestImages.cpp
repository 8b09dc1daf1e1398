/*
 * Builds PNG files with libpng's simplified API and edits them at chunk level. Both public
 * encoders go through one helper that differs only in pixel format. The editing functions work on
 * byte offsets: find a chunk, change its bytes, then renew its CRC, in that order.
 */
#include "tests/lice/PngTestImages.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace {

Bytes Encode(int width, int height, png_uint_32 format, const void* pixels)
{
  png_image image;
  // libpng expects the structure zeroed, with its version set, before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  // This macro runs the encoder without an output buffer just to learn the size needed. A row
  // stride of 0 means tightly packed rows.
  if (!png_image_write_get_memory_size(image, size, 0, pixels, 0, nullptr))
    throw std::runtime_error(image.message);
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr))
    throw std::runtime_error(image.message);
  // The second call stores the number of bytes really written in size.
  out.resize(size);
  return out;
}

std::uint32_t BigEndian32(const Bytes& png, long offset)
{
  // Each byte is widened before shifting, so a high first byte cannot run into the sign bit of an
  // int.
  return (std::uint32_t(png[offset]) << 24) | (std::uint32_t(png[offset + 1]) << 16) |
         (std::uint32_t(png[offset + 2]) << 8) | std::uint32_t(png[offset + 3]);
}

}  // namespace

Bytes EncodeRGBA(int width, int height, const std::vector<RGBA8>& pixels)
{
  return Encode(width, height, PNG_FORMAT_RGBA, pixels.data());
}

Bytes EncodeGray(int width, int height, const std::vector<std::uint8_t>& levels)
{
  return Encode(width, height, PNG_FORMAT_GRAY, levels.data());
}

long FindChunk(const Bytes& png, const std::string& type)
{
  long offset = 8;  // after the signature
  while (offset + 8 <= static_cast<long>(png.size())) {
    if (std::memcmp(&png[offset + 4], type.data(), 4) == 0) return offset;
    // Length, type and CRC add 12 bytes to the data. The 13-byte IHDR at offset 8 therefore leads
    // to offset 33.
    offset += 12 + static_cast<long>(BigEndian32(png, offset));
  }
  return -1;
}

void FixChunkCrc(Bytes& png, long offset)
{
  const std::uint32_t length = BigEndian32(png, offset);
  // The CRC covers type and data but not the length field: for IHDR that is 17 bytes, with the
  // result stored at offset 29.
  const uLong crc = crc32(0L, &png[offset + 4], 4 + length);
  PutBigEndian32(png, offset + 8 + static_cast<long>(length), static_cast<std::uint32_t>(crc));
}

void PutBigEndian32(Bytes& png, long offset, std::uint32_t value)
{
  png[offset] = static_cast<unsigned char>(value >> 24);
  png[offset + 1] = static_cast<unsigned char>(value >> 16);
  png[offset + 2] = static_cast<unsigned char>(value >> 8);
  png[offset + 3] = static_cast<unsigned char>(value);
}
