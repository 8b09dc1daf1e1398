#pragma once
// Writes test screenshots as PNG files a person can look at.

#include <string>

#include "platform/lice/LICE_IBitmap.h"

// The folder the screenshots of this test program go to (made if missing).
std::string ArtefactDir();
// Writes the bitmap as an 8-bit RGBA PNG; false when the file could not be written.
bool WritePng(const LICE_IBitmap& bitmap, const std::string& path);
