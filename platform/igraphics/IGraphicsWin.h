#pragma once
// The graphics object that the plug-in's constructor makes. Its window comes from a window
// system (IGraphicsWindowSystem): its own if one was set, otherwise one made by the
// process-wide default factory when the first window opens (headless until a real one is
// installed). Whatever the window system, the picture is the drawing surface of IGraphics.

#include <memory>

#include "platform/igraphics/IGraphics.h"
#include "platform/igraphics/IGraphicsWindowSystem.h"

class IGraphicsWin : public IGraphics {
public:
  IGraphicsWin(IPlugBase* plug, int width, int height, int fps = 0);
  // Closes the window if it is open.
  ~IGraphicsWin() override;

  // UI thread. Closes an open window first; marks every control dirty, opens the window
  // inside parent and draws the first picture. False when no window could be made.
  bool OpenWindow(void* parent) override;
  // UI thread. Closes the text entry field and the window; a gesture still in progress ends.
  void CloseWindow() override;
  bool WindowIsOpen() const override;

  // Replaces the window system, closing any open window; null goes back to the default.
  void SetWindowSystem(std::unique_ptr<IGraphicsWindowSystem> windowSystem);
  // Null until a window system was set or a window opened.
  IGraphicsWindowSystem* GetWindowSystem() const { return mWindowSystem.get(); }

  // The factory that graphics objects without a window system of their own use. Any
  // thread; a null factory restores the headless one.
  static void SetDefaultWindowSystemFactory(IGraphicsWindowSystemFactory factory);
  static IGraphicsWindowSystemFactory GetDefaultWindowSystemFactory();

protected:
  void InvalidateWindow(const IRECT& area) override;
  void TextEntryOpened(ITextEntryField& field) override;
  void TextEntryClosed() override;

private:
  std::unique_ptr<IGraphicsWindowSystem> mWindowSystem;
};
