#pragma once
// Writes a bitmap to a PNG file (8-bit RGBA) with libpng.

#include <string>

#include "platform/lice/LICE_IBitmap.h"

// False, with a message in *error, when the file cannot be written.
bool WritePNG(const char* path, const LICE_IBitmap& bitmap, std::string* error);
