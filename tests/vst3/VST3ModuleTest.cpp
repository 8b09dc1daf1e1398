/*
 * Checks the bundle as a file on disk and the entry points of the loaded library. The bundle tests
 * need no fixture: they look at the directory layout and read the library's ELF symbol table
 * directly, without loading it. The module tests use the fixture, which has already loaded the
 * library, and call its entry points again. They must leave the entry and exit calls balanced,
 * because the fixture still unloads the module afterwards.
 */
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/vst3/VST3HostTest.h"

namespace vst3test {
namespace {

using vst3host::VST3Module;

// Names of the symbols a 64-bit ELF shared object defines in its dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
  // A file that cannot be opened gives an empty image and so an empty set, which fails the
  // comparison in the test instead of crashing here.
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (image.size() < sizeof(Elf64_Ehdr)) return names;
  Elf64_Ehdr header;
  std::memcpy(&header, image.data(), sizeof(header));
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return names;
  // Headers are copied out with memcpy because a file offset inside a char buffer promises no
  // alignment for the ELF structures.
  auto sectionAt = [&](size_t i) {
    Elf64_Shdr section;
    std::memcpy(&section, image.data() + header.e_shoff + i * sizeof(Elf64_Shdr), sizeof(section));
    return section;
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = sectionAt(i);
    if (symbols.sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section that holds its names.
    const Elf64_Shdr strings = sectionAt(symbols.sh_link);
    for (size_t k = 0; k < symbols.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, image.data() + symbols.sh_offset + k * sizeof(Elf64_Sym), sizeof(symbol));
      const int binding = ELF64_ST_BIND(symbol.st_info);
      // Undefined entries are imports from other libraries, and local ones cannot be linked
      // against, so neither counts as an export.
      if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
      // st_name is a byte offset into the string section, where each name ends with a zero byte.
      names.insert(image.data() + strings.sh_offset + symbol.st_name);
    }
  }
  return names;
}

TEST(VST3BundleTest, LibrarySitsWhereHostsLookForIt)
{
  const std::string bundle = VST3Module::BundleFromEnv("ORVEK_VST3_BUNDLE");
  ASSERT_FALSE(bundle.empty());
  EXPECT_EQ(std::filesystem::path(bundle).filename(), "Orvek.vst3");
  EXPECT_TRUE(std::filesystem::is_directory(bundle));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(bundle) / "Contents/x86_64-linux/Orvek.so"));
}

TEST(VST3BundleTest, ExportsOnlyTheModuleEntryPoints)
{
  const std::string library = VST3Module::LibraryPath(VST3Module::BundleFromEnv("ORVEK_VST3_BUNDLE"));
  const std::set<std::string> expected = {"GetPluginFactory", "InitDll", "ExitDll", "ModuleEntry", "ModuleExit"};
  // Comparing whole sets catches a missing entry point as well as an extra symbol that leaks out.
  EXPECT_EQ(DefinedDynamicSymbols(library), expected);
}

class VST3ModuleTest : public VST3HostTest {};

TEST_F(VST3ModuleTest, InitAndExitDllAnswerTrue)
{
  using BoolProc = bool (*)();
  auto initDll = reinterpret_cast<BoolProc>(mModule->Symbol("InitDll"));
  auto exitDll = reinterpret_cast<BoolProc>(mModule->Symbol("ExitDll"));
  ASSERT_TRUE(initDll && exitDll);
  EXPECT_TRUE(initDll());
  EXPECT_TRUE(exitDll());
  // ExitDll ends nothing: the factory still answers.
  EXPECT_EQ(mFactory->countClasses(), 1);
}

TEST_F(VST3ModuleTest, LoadHooksPairUpAndAnUnpairedExitIsRefused)
{
  // The fixture's ModuleEntry is the first; a second pair only counts.
  EXPECT_TRUE(mModule->CallModuleEntry());
  EXPECT_TRUE(mModule->CallModuleExit());
  // The next exit is the one that closes the fixture's own pair, so the factory reference has to
  // go first. The depth runs 1, 2, 1, 0, then the refused exit, and back to 1 at the end.
  mFactory.Reset();
  EXPECT_TRUE(mModule->CallModuleExit());
  EXPECT_FALSE(mModule->CallModuleExit());
  // Restore the fixture's pair for its own ModuleExit.
  EXPECT_TRUE(mModule->CallModuleEntry());
}

} // namespace
} // namespace vst3test
