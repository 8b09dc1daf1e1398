// Loading the editor's images from the module's embedded resources. Kept apart from
// IGraphics.cpp because it needs the deliverable's resource library (orvek_resources): a
// program that never loads an image links without one.
#include "platform/igraphics/IGraphics.h"

#include "platform/resources/BitmapCache.h"

IBitmap IGraphics::LoadIBitmap(int id, const char* path, int nStates, bool framesAreHorizontal)
{
  LICE_IBitmap* image = BitmapCache::ForThisModule().Load(mModule, id, path);
  if (!image) return IBitmap(nullptr, 0, 0, nStates, framesAreHorizontal);
  return IBitmap(image, image->Width(), image->Height(), nStates, framesAreHorizontal);
}

void IGraphics::AttachBackground(int id, const char* path) { AttachBackground(LoadIBitmap(id, path, 1, false)); }
