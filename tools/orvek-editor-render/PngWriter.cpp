/*
 * Encodes a LICE bitmap as an 8-bit RGBA PNG through libpng. WritePNG owns the row buffer, the
 * open file and the libpng structs, and lends them to WriteRows, which makes the calls that can
 * fail halfway. libpng reports such a failure with longjmp, so WriteRows holds no object with a
 * destructor and turns the jump into a plain false.
 */
#include "tools/orvek-editor-render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct File {
  std::FILE* f = nullptr;
  ~File()
  {
    if (f) std::fclose(f);
  }
};

// Everything libpng's error path may touch lives outside the setjmp frame.
bool WriteRows(png_structp png, png_infop info, std::FILE* f, const LICE_IBitmap& bitmap,
               std::vector<png_byte>& row)
{
  // Set before the first call that can fail: an error in any call below lands here a second time,
  // with a non-zero result.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const LICE_pixel* src = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      png_byte* d = &row[static_cast<size_t>(x) * 4];
      d[0] = static_cast<png_byte>(LICE_GETR(src[x]));
      d[1] = static_cast<png_byte>(LICE_GETG(src[x]));
      d[2] = static_cast<png_byte>(LICE_GETB(src[x]));
      d[3] = static_cast<png_byte>(LICE_GETA(src[x]));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePNG(const char* path, const LICE_IBitmap& bitmap, std::string* error)
{
  if (bitmap.Empty()) {
    *error = "nothing to write: the picture is empty";
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(bitmap.Width()) * 4);
  File file;
  file.f = std::fopen(path, "wb");
  if (!file.f) {
    *error = std::string("cannot open ") + path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && WriteRows(png, info, file.f, bitmap, row);
  png_destroy_write_struct(&png, &info);
  // Closed by hand because fclose flushes the last buffered bytes, so a full disk may show only
  // here. Clearing the pointer keeps File from closing it twice.
  const bool closed = std::fclose(file.f) == 0;
  file.f = nullptr;
  if (!written || !closed) {
    *error = std::string("cannot write ") + path;
    return false;
  }
  return true;
}
