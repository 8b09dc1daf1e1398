/*
 * Scans this module's table in order and returns the first entry whose ID and type both match.
 */
#include "platform/resources/FindResource.h"

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameTypeName(const char* a, const char* b)
{
  for (; *a && *b; ++a, ++b)
    if (LowerAscii(*a) != LowerAscii(*b)) return false;
  // True only when both strings ended together: "PN" against "PNG" compares the terminator with
  // 'G'.
  return *a == *b;
}

}  // namespace

const ResourceData* FindResource(ModuleHandle module, int id, const char* type)
{
  if (!module || !type || module != CurrentModuleHandle()) return nullptr;
  for (const ResourceData& resource : ModuleResourceTable())
    if (resource.id == id && resource.type && SameTypeName(resource.type, type)) return &resource;
  return nullptr;
}
