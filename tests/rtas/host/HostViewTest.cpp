/*
 * Takes the editor view of a hosted process through opening, drawing, closing and reopening on a
 * module the fixture has already opened.
 */
#include "tests/rtas/host/OpenModuleFixture.h"

namespace {
using HostViewTest = OpenModuleTest;

// Only its address matters: it stands for the host's window.
int gParentWindow = 0;

TEST_F(HostViewTest, CustomViewIsTheEditorsSizeAndHoldsTheDigiView)
{
  HostProcess p(1);
  ASSERT_TRUE(p);
  RtasViewInfo info{};
  ASSERT_EQ(p.OpenView(&gParentWindow, &info), 0);
  EXPECT_EQ(info.width, 805);
  EXPECT_EQ(info.height, 198);
  EXPECT_EQ(info.hasCustomView, 1);
  EXPECT_EQ(p.DrawView(), 0);
  EXPECT_EQ(p.CloseView(), 0);
  EXPECT_NE(p.CloseView(), 0) << "no view is open any more";
  EXPECT_NE(p.DrawView(), 0);

  ASSERT_EQ(p.OpenView(&gParentWindow, &info), 0) << "the view can be shown again";
  ASSERT_EQ(p.OpenView(&gParentWindow, &info), 0) << "showing it while shown replaces it";
}

TEST_F(HostViewTest, DestroyingAProcessWithItsViewOpenClosesTheView)
{
  auto p = std::make_unique<HostProcess>(0);
  RtasViewInfo info{};
  ASSERT_EQ(p->OpenView(&gParentWindow, &info), 0);
  // The view is still open, so the destructor has to close it; the process made next shows that
  // the module still works.
  p.reset();
  HostProcess other(0);
  EXPECT_TRUE(other);
}
} // namespace
