/*
 * Forwards opening and closing of the editor window to the graphics object, settling at compile
 * time whether those calls exist.
 */
#include "platform/iplug/aax/AAXEditorWindow.h"

#include "platform/igraphics/IGraphics.h"

namespace {
template <typename Graphics>
bool OpenWindowOf(Graphics& graphics, void* parentView)
{
  // The test depends on the template parameter, so a missing member drops this branch instead of
  // breaking the build.
  if constexpr (requires { graphics.OpenWindow(parentView); })
    return static_cast<bool>(graphics.OpenWindow(parentView));
  else
    return false;
}

template <typename Graphics>
void CloseWindowOf(Graphics& graphics)
{
  if constexpr (requires { graphics.CloseWindow(); }) graphics.CloseWindow();
}
} // namespace

bool OpenEditorWindow(IGraphics& graphics, void* parentView) { return OpenWindowOf(graphics, parentView); }

void CloseEditorWindow(IGraphics& graphics) { CloseWindowOf(graphics); }
