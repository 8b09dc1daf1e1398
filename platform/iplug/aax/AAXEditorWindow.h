#pragma once
// The editor window operations the AAX layer needs from the graphics object, kept in one
// place: they reach the editor layer's OpenWindow / CloseWindow when it offers them, and
// make no window while it does not.

class IGraphics;

// True when a window was made inside parentView.
bool OpenEditorWindow(IGraphics& graphics, void* parentView);
void CloseEditorWindow(IGraphics& graphics);
