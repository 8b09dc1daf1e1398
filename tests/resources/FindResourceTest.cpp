/*
 * Looks up embedded resources by module handle, numeric ID and type name, and checks both what is
 * found and what must not be. Hits are verified by their ID and leading bytes; misses must return
 * null.
 */
#include "platform/resources/FindResource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ModuleHandle, NamesTheModuleThisCodeIsIn)
{
  EXPECT_NE(CurrentModuleHandle(), nullptr);
  EXPECT_EQ(CurrentModuleHandle(), CurrentModuleHandle());
}

TEST(FindResource, FindsEveryEditorImageAsPNG)
{
  for (int id = 101; id <= 109; ++id) {
    const ResourceData* r = FindResource(CurrentModuleHandle(), id, "PNG");
    ASSERT_NE(r, nullptr) << id;
    EXPECT_EQ(r->id, id);
    // Asserted first because the comparison below reads eight bytes, the length of the PNG
    // signature.
    ASSERT_GT(r->size, 8u) << id;
    EXPECT_EQ(std::memcmp(r->data, "\x89PNG\r\n\x1a\n", 8), 0) << id;
  }
}

TEST(FindResource, MatchesTheTypeWithoutRegardToCase)
{
  const ResourceData* upper = FindResource(CurrentModuleHandle(), 106, "PNG");
  // Comparing pointers shows that the other spellings reach the very same entry.
  EXPECT_EQ(FindResource(CurrentModuleHandle(), 106, "png"), upper);
  EXPECT_EQ(FindResource(CurrentModuleHandle(), 106, "pNg"), upper);
}

TEST(FindResource, FindsNothingElse)
{
  // The address of a local variable serves as a handle that is not null yet belongs to no module.
  const int local = 0;
  // Each case changes one argument of a lookup that would succeed, so a hit points straight at the
  // argument that was ignored.
  struct Case {
    const char* name;
    ModuleHandle module;
    int id;
    const char* type;
  } cases[] = {
      {"no module", nullptr, 101, "PNG"},
      {"another module", &local, 101, "PNG"},
      {"unknown id below", CurrentModuleHandle(), 100, "PNG"},
      {"unknown id above", CurrentModuleHandle(), 110, "PNG"},
      {"other type", CurrentModuleHandle(), 101, "ICON"},
      {"type prefix", CurrentModuleHandle(), 101, "PN"},
      {"type longer", CurrentModuleHandle(), 101, "PNGX"},
      {"no type", CurrentModuleHandle(), 101, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(FindResource(c.module, c.id, c.type), nullptr) << c.name;
}

}  // namespace
