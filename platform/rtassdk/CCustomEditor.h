#pragma once
// What a custom view draws: the plug-in's own editor, attached to the view by the process.

class CCustomEditor {
public:
  virtual ~CCustomEditor();
  // Redraws the editor; called when the host asks the view to draw.
  virtual void Draw() = 0;
};
