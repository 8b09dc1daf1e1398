/*
 * Reads a whole file into memory and lists the names in its dynamic symbol table that other
 * modules can link to. The entry function checks the ELF magic and picks the 32-bit or 64-bit
 * structures; one template then walks the sections for either.
 */
#include "tests/rtas/host/ElfExports.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {
template <typename Ehdr, typename Shdr, typename Sym>
std::vector<std::string> Read(const std::vector<char>& file)
{
  std::vector<std::string> names;
  if (file.size() < sizeof(Ehdr)) return names;
  Ehdr eh;
  // Structures are copied out because the byte buffer guarantees no suitable alignment for them.
  std::memcpy(&eh, file.data(), sizeof(eh));
  if (eh.e_shoff == 0 || eh.e_shentsize != sizeof(Shdr) || eh.e_shoff + eh.e_shnum * sizeof(Shdr) > file.size())
    return names;
  std::vector<Shdr> sections(eh.e_shnum);
  std::memcpy(sections.data(), file.data() + eh.e_shoff, eh.e_shnum * sizeof(Shdr));
  for (const Shdr& sh : sections) {
    if (sh.sh_type != SHT_DYNSYM || sh.sh_link >= sections.size()) continue;
    // For a symbol table, sh_link is the index of the section that holds its names.
    const Shdr& strtab = sections[sh.sh_link];
    if (sh.sh_offset + sh.sh_size > file.size() || strtab.sh_offset + strtab.sh_size > file.size()) return names;
    for (size_t off = 0; off + sizeof(Sym) <= sh.sh_size; off += sizeof(Sym)) {
      Sym sym;
      std::memcpy(&sym, file.data() + sh.sh_offset + off, sizeof(sym));
      // The upper four bits hold the binding: 0x12 is a global (1) function (2).
      const int binding = sym.st_info >> 4;
      // Undefined entries are imports, and local ones cannot be linked to.
      if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
      if (sym.st_name >= strtab.sh_size) continue;
      const char* name = file.data() + strtab.sh_offset + sym.st_name;
      // The length is capped at the end of the string table in case the last name has no
      // terminator.
      names.emplace_back(name, strnlen(name, strtab.sh_size - sym.st_name));
    }
  }
  return names;
}
} // namespace

std::vector<std::string> DefinedDynamicSymbols(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The identification bytes must be present before EI_CLASS is read; a file that could not be
  // opened is empty and stops here.
  if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0) return {};
  if (file[EI_CLASS] == ELFCLASS64) return Read<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(file);
  if (file[EI_CLASS] == ELFCLASS32) return Read<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(file);
  return {};
}
