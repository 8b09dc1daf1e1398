#include "platform/lice/LICE_PNG.h"

#include <png.h>

#include <bit>
#include <cstring>

namespace {

// Frees libpng's decoder state on every way out.
struct ImageGuard {
  png_image* image;
  ~ImageGuard() { png_image_free(image); }
};

// Byte order of a native 0xAARRGGBB word.
constexpr png_uint_32 kNativeFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

}  // namespace

std::unique_ptr<LICE_MemBitmap> LICE_LoadPNGFromMemory(const void* data, std::size_t size)
{
  if (!data || size == 0) return nullptr;

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ImageGuard guard{&image};
  // libpng's simplified reader catches its own errors internally (no longjmp reaches us).
  if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
  if (image.width == 0 || image.height == 0 || image.width > png_uint_32(LICE_kMaxPNGSide) ||
      image.height > png_uint_32(LICE_kMaxPNGSide) || long(image.width) * long(image.height) > LICE_kMaxPNGPixels)
    return nullptr;

  image.format = kNativeFormat;
  auto bitmap = std::make_unique<LICE_MemBitmap>(static_cast<int>(image.width), static_cast<int>(image.height));
  // Row stride counts components: four per pixel.
  const png_int_32 stride = static_cast<png_int_32>(bitmap->RowSpan()) * 4;
  if (!png_image_finish_read(&image, nullptr, bitmap->Bits(), stride, nullptr)) return nullptr;
  // Warnings (e.g. a bad CRC in an ancillary chunk) still leave a complete image.
  return bitmap;
}
