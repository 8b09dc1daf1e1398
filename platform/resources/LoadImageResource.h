#pragma once
// Turns an image resource of a module into a bitmap.

#include <memory>

#include "platform/lice/LICE_IBitmap.h"
#include "platform/resources/ModuleHandle.h"

// When the path's extension (the text after its last ".") is "png" in any mix of case,
// decodes the module's resource of type "PNG" with this ID into a 32-bit bitmap. Any other
// extension, a missing resource or damaged data yields null. Throws std::bad_alloc when
// the bitmap cannot be allocated.
std::unique_ptr<LICE_IBitmap> LoadImageResource(ModuleHandle module, int id, const char* path);

// Whether the path names a PNG image by its extension, as LoadImageResource decides.
bool HasPNGExtension(const char* path);
