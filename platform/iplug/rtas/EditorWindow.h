#pragma once
// The editor window operations of the graphics object, reached only where the graphics object
// offers them: a headless graphics object without windows simply makes none.

template <typename Graphics>
bool OpenEditorWindow(Graphics& graphics, void* parent)
{
  if constexpr (requires { graphics.OpenWindow(parent); })
    return static_cast<bool>(graphics.OpenWindow(parent));
  else
    return false;
}

template <typename Graphics>
void CloseEditorWindow(Graphics& graphics)
{
  if constexpr (requires { graphics.CloseWindow(); }) graphics.CloseWindow();
}

template <typename Graphics>
bool EditorWindowIsOpen(const Graphics& graphics, bool openedHere)
{
  if constexpr (requires { graphics.WindowIsOpen(); })
    return static_cast<bool>(graphics.WindowIsOpen());
  else
    return openedHere;
}
