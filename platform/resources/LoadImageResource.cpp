/*
 * The path only decides whether to decode; the bytes come from the embedded resource with the ID.
 */
#include "platform/resources/LoadImageResource.h"

#include <cstring>

#include "platform/lice/LICE_PNG.h"
#include "platform/resources/FindResource.h"

bool HasPNGExtension(const char* path)
{
  if (!path) return false;
  const char* dot = std::strrchr(path, '.');
  if (!dot) return false;
  const char* ext = dot + 1;
  static constexpr char kPng[] = "png";
  // Setting bit 0x20 turns 'P' (0x50) into 'p' (0x70). The terminator test keeps the loop from
  // reading past a short extension.
  for (int i = 0; i < 3; ++i)
    if (ext[i] == '\0' || (ext[i] | 0x20) != kPng[i]) return false;
  return ext[3] == '\0';
}

std::unique_ptr<LICE_IBitmap> LoadImageResource(ModuleHandle module, int id, const char* path)
{
  if (!HasPNGExtension(path)) return nullptr;
  const ResourceData* resource = FindResource(module, id, "PNG");
  if (!resource) return nullptr;
  return LICE_LoadPNGFromMemory(resource->data, resource->size);
}
