#pragma once
// The editor wrapper: shows the plug-in's graphics object inside the host's view.

#include "platform/rtassdk/CCustomEditor.h"
#include "platform/rtassdk/CPlugInView.h"

class IGraphics;

class IPlugCustomUI : public CCustomEditor {
public:
  explicit IPlugCustomUI(IGraphics* graphics);
  ~IPlugCustomUI() override;
  IPlugCustomUI(const IPlugCustomUI&) = delete;
  IPlugCustomUI& operator=(const IPlugCustomUI&) = delete;

  // (0, 0) and the graphics object's size.
  ViewRect GetRect() const;
  // Host UI thread: opens the editor window inside the host's window; true when one was made.
  bool Open(void* parentWindow);
  // Host UI thread: closes the window opened here, if any; also on destruction.
  void Close();
  bool IsOpen() const;
  // Host UI thread, when the host's view draws: the graphics object draws the whole editor again.
  void Draw() override;
  int DrawCount() const { return mDrawCount; }

  // The module the wrapper belongs to, recorded when the plug-in group is made.
  static void SetModule(void* module);
  static void* GetModule();

private:
  IGraphics* mGraphics;
  bool mOpen = false;
  int mDrawCount = 0;
};
