#pragma once
// A view of the plug-in's window: a rectangle that owns its child views.

#include <cstdint>
#include <memory>
#include <vector>

struct ViewRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

class CPlugInView {
public:
  CPlugInView();
  virtual ~CPlugInView();
  CPlugInView(const CPlugInView&) = delete;
  CPlugInView& operator=(const CPlugInView&) = delete;

  // Draws the children that meet the rectangle.
  virtual void Draw(const ViewRect& area);

  void SetRect(const ViewRect& rect) { mRect = rect; }
  const ViewRect& GetRect() const { return mRect; }
  // Takes ownership; returns the child, or null when none was given.
  CPlugInView* AddChild(std::unique_ptr<CPlugInView> child);
  int32_t NumChildren() const { return static_cast<int32_t>(mChildren.size()); }
  CPlugInView* GetChild(int32_t idx) const;

private:
  ViewRect mRect;
  std::vector<std::unique_ptr<CPlugInView>> mChildren;
};
