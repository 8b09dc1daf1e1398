#pragma once
// The names a shared library exports: the defined global and weak symbols of its dynamic table.

#include <string>
#include <vector>

// Empty when the file cannot be read as an ELF shared library.
std::vector<std::string> DefinedDynamicSymbols(const std::string& path);
