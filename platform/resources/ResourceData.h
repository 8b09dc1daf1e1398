#pragma once
// One embedded resource: a numeric ID, a type name and its bytes.

#include <cstddef>
#include <span>

struct ResourceData {
  int id;
  const char* type;
  const unsigned char* data;
  std::size_t size;
};

// The resources embedded in this module: the table that orvek_add_resource_library generates
// from the resource files, one copy per module.
std::span<const ResourceData> ModuleResourceTable();
