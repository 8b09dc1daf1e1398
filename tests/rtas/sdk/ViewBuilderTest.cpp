/*
 * Covers taking a view's name from its description and building the view with the creator
 * registered under that name. A view lands in the container when the name is known and its creator
 * returns one. The failing cases expect nullptr and an unchanged container.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/rtassdk/CCustomView.h"
#include "platform/rtassdk/CNoResourceView.h"
#include "platform/rtassdk/CProcessGroup.h"
#include "platform/rtassdk/CViewBuilder.h"

namespace {
int gMade = 0;
CPlugInView* MakeView()
{
  ++gMade;
  return new CCustomView;
}
CPlugInView* MakeNone() { return nullptr; }
CPlugInView* MakeThrowing() { throw std::bad_alloc(); }

TEST(ViewBuilderTest, NameIsTakenFromTheDescription)
{
  // The name starts after the '!' and ends at the '[' or, without one, at the end of the text. A
  // missing '!' or an unclosed '[' gives an empty name, as null does.
  EXPECT_EQ(CustomViewNameOf("!IPlugDigiView[('NoID')]"), "IPlugDigiView");
  EXPECT_EQ(CustomViewNameOf("!Plain"), "Plain");
  EXPECT_EQ(CustomViewNameOf("IPlugDigiView[('NoID')]"), "");
  EXPECT_EQ(CustomViewNameOf("!Broken[('NoID')"), "");
  EXPECT_EQ(CustomViewNameOf(nullptr), "");
}

TEST(ViewBuilderTest, BuildsThroughTheRegisteredCreatorIntoTheContainer)
{
  CProcessGroup group;
  group.RegisterCustomViewCreator("IPlugDigiView", MakeView);
  CNoResourceView container(805, 198);
  gMade = 0;
  CPlugInView* view = BuildCustomView(&group, container, 0, 0, 805, 198, "!IPlugDigiView[('NoID')]");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(gMade, 1);
  EXPECT_EQ(container.NumChildren(), 1);
  EXPECT_EQ(container.GetChild(0), view);
  EXPECT_EQ(view->GetRect().Width(), 805);
  EXPECT_EQ(view->GetRect().Height(), 198);
  EXPECT_EQ(container.GetRect().Width(), 805);
}

TEST(ViewBuilderTest, UnknownNamesAndFailingCreatorsMakeNoView)
{
  CProcessGroup group;
  group.RegisterCustomViewCreator("None", MakeNone);
  group.RegisterCustomViewCreator("Throws", MakeThrowing);
  CNoResourceView container(10, 10);
  // In order: a name nobody registered, a creator returning nullptr, a creator whose
  // std::bad_alloc must not escape BuildCustomView, and an empty description.
  for (const char* description : {"!iplugdigiview[('NoID')]", "!None[('NoID')]", "!Throws[('NoID')]", ""})
    EXPECT_EQ(BuildCustomView(&group, container, 0, 0, 10, 10, description), nullptr) << description;
  EXPECT_EQ(BuildCustomView(nullptr, container, 0, 0, 10, 10, "!None"), nullptr);
  EXPECT_EQ(container.NumChildren(), 0);
}
} // namespace
