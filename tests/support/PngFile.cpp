/*
 * Writes a bitmap through libpng one row at a time, and finds the folder for it beside the running
 * program. Success and libpng errors both end in the same cleanup.
 */
#include "tests/support/PngFile.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

std::string ArtefactDir()
{
  // artefacts/ beside the test program, in the build tree.
  std::error_code ignored;
  // The link leads to the running binary, so the folder does not depend on the working directory.
  // Errors are not thrown; a folder that could not be made shows later, when WritePng cannot open
  // its file.
  const std::string dir = (std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "artefacts").string();
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

bool WritePng(const LICE_IBitmap& bitmap, const std::string& path)
{
  if (bitmap.Empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // setjmp returns 0 at first. An error inside libpng jumps back here with another value, which
  // skips the block and leaves ok false.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(bitmap.Width()) * 4);
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        const LICE_pixel p = bitmap.GetPixel(x, y);
        // The file needs red, green, blue, alpha in that byte order, however LICE_pixel packs
        // them.
        png_byte* out = &row[static_cast<std::size_t>(x) * 4];
        out[0] = static_cast<png_byte>(LICE_GETR(p));
        out[1] = static_cast<png_byte>(LICE_GETG(p));
        out[2] = static_cast<png_byte>(LICE_GETB(p));
        out[3] = static_cast<png_byte>(LICE_GETA(p));
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, info);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  std::fclose(file);
  return ok;
}
