/*
 * Turns a textual description into a child view: the name is cut out, looked up in the group, and
 * its creator called.
 */
#include "platform/rtassdk/CViewBuilder.h"

#include <cstring>
#include <memory>

#include "platform/rtassdk/CProcessGroup.h"

std::string CustomViewNameOf(const char* description)
{
  if (!description || description[0] != '!') return "";
  const char* name = description + 1;
  // "!Foo" and "!Foo[x]" both give "Foo"; "!Foo[x" gives "" because the bracket is never closed.
  const char* end = std::strchr(name, '[');
  const size_t len = end ? static_cast<size_t>(end - name) : std::strlen(name);
  if (end && !std::strchr(end, ']')) return "";
  return std::string(name, len);
}

CPlugInView* BuildCustomView(const CProcessGroup* group, CPlugInView& container, int32_t x, int32_t y,
                             int32_t width, int32_t height, const char* description)
{
  if (!group) return nullptr;
  const std::string name = CustomViewNameOf(description);
  if (name.empty()) return nullptr;
  const ViewCreator creator = group->FindCustomViewCreator(name.c_str());
  if (!creator) return nullptr;
  try {
    // Owned at once, so an exception from SetRect frees the view.
    std::unique_ptr<CPlugInView> view(creator());
    if (!view) return nullptr;
    // The rectangle holds edges: x 10 and width 100 give a right edge of 110.
    view->SetRect(ViewRect{x, y, x + width, y + height});
    return container.AddChild(std::move(view));
  } catch (...) {
    return nullptr;
  }
}
