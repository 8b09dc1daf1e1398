/*
 * Owns the child views and draws them in the order they were added.
 */
#include "platform/rtassdk/CPlugInView.h"

#include "platform/rtassdk/CCustomEditor.h"

CCustomEditor::~CCustomEditor() = default;

CPlugInView::CPlugInView() = default;

CPlugInView::~CPlugInView() = default;

void CPlugInView::Draw(const ViewRect& area)
{
  for (const auto& child : mChildren) {
    const ViewRect& r = child->GetRect();
    // Edges are exclusive: a child whose left is 100 does not meet an area whose right is 100. The
    // area is passed on unclipped.
    if (r.left < area.right && area.left < r.right && r.top < area.bottom && area.top < r.bottom) child->Draw(area);
  }
}

CPlugInView* CPlugInView::AddChild(std::unique_ptr<CPlugInView> child)
{
  if (!child) return nullptr;
  mChildren.push_back(std::move(child));
  // Stays valid as the vector grows, since only the owning pointers move.
  return mChildren.back().get();
}

CPlugInView* CPlugInView::GetChild(int32_t idx) const
{
  if (idx < 0 || idx >= NumChildren()) return nullptr;
  return mChildren[static_cast<size_t>(idx)].get();
}
