#pragma once
// The editor's graphics object: the controls of one plug-in object, their drawing into an
// off-screen surface, the routing of mouse input to them, the text entry field, and the
// window operations that the format layers call (IGraphicsWin implements them).
//
// Threads: SetParameterFromPlug may run on any thread (it only writes control values and
// dirty flags). Everything else runs on the UI thread, except the building calls
// (LoadIBitmap, Attach*, PrepDraw), which run on the thread constructing the plug-in.

#include <memory>
#include <vector>

#include "platform/igraphics/IBitmap.h"
#include "platform/igraphics/IControl.h"
#include "platform/igraphics/IGraphicsStructs.h"
#include "platform/igraphics/ITextEntryField.h"
#include "platform/lice/LICE_MemBitmap.h"
#include "platform/lice/LICE_SysBitmap.h"
#include "platform/resources/BitmapCache.h"

class IGraphicsHostHooks;
class IPlugBase;

class IGraphics {
public:
  static constexpr int kDefaultFPS = 25;
  // A wheel delta of this much is one notch.
  static constexpr int kWheelDeltaPerNotch = 120;

  // fps 0 or less selects kDefaultFPS.
  IGraphics(IPlugBase* plug, int width, int height, int fps = 0);
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;
  // Deletes the controls, last attached first (the background last), then the surfaces.
  virtual ~IGraphics();

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  // Period of the window timer: 1000 / FPS() ms.
  int TimerPeriodMs() const { return 1000 / mFPS; }
  IPlugBase* GetPlug() const { return mPlug; }

  // The module whose embedded images LoadIBitmap reads.
  void SetModuleHandle(void* module) { mModule = module; }
  void* GetModuleHandle() const { return mModule; }

  // Building the editor.
  // The image of resource id from the module through the deliverable's bitmap cache
  // (decoded on first use); an image that cannot be had gives a reference without data.
  // Throws std::bad_alloc. Inline (below), so that the cache and the resource table come
  // from the resource library (orvek_resources) that the calling deliverable links: the
  // framework itself needs none.
  inline IBitmap LoadIBitmap(int id, const char* path, int nStates = 1, bool framesAreHorizontal = false);
  // Puts an IBitmapControl of the image (one frame, plain copy, no parameter) at the front
  // of the control list. The resource form loads it like LoadIBitmap.
  inline void AttachBackground(int id, const char* path);
  void AttachBackground(const IBitmap& bitmap);
  // Appends the control, which the graphics object owns from here on (also when appending
  // throws); returns its index in the control list.
  int AttachControl(IControl* control);
  int AttachControl(std::unique_ptr<IControl> control);
  int NControls() const { return static_cast<int>(mControls.size()); }
  // Null outside 0..NControls()-1.
  IControl* GetControl(int idx) const;

  // Called by the plug-in base (see IPlugBase::AttachGraphics and RedrawParamControls).
  // Sets every control bound to paramIdx from the value, normalising (and limiting) it first
  // unless it already is normalised. Any thread.
  void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  // Makes the drawing surface (Width() x Height()) and the empty scratch surface.
  void PrepDraw();

  // Drawing.
  void SetAllControlsDirty();
  // The union of the dirty controls' rectangles, when any is dirty.
  bool IsDirty(IRECT* area) const;
  // Draws what is dirty into the drawing surface: each dirty control with the controls that
  // overlap it, or everything when the background is dirty; marks the drawn controls clean.
  // Gives the union of the dirty rectangles. False when nothing was dirty or there is no
  // surface yet (the dirty flags then stay).
  bool DrawDirty(IRECT* drawn = nullptr);
  // Draws one frame (1-based) of the bitmap at dest, clipped to the area being drawn.
  void DrawBitmap(const IBitmap& bitmap, const IRECT& dest, int frame, const IChannelBlend& blend);
  // The area the current DrawDirty pass draws into.
  const IRECT& GetDrawRECT() const { return mDrawRECT; }
  // Null until PrepDraw.
  LICE_IBitmap* GetDrawBitmap() const { return mDrawBitmap.get(); }
  LICE_IBitmap* GetScratchBitmap() const { return mTmpBitmap.get(); }

  // The window timer: commits a text entry that Enter ended, draws what is dirty and has
  // the window show it.
  void OnTimerTick();

  // Mouse input from the window system (positions in editor pixels).
  // Closes any text entry field, then gives the press to the topmost enabled control under
  // the pointer, which holds the mouse until the release; for a control with a parameter
  // the host hooks come first, then the change gesture begins.
  void OnMouseDown(int x, int y, const IMouseMod& mod);
  // The holder of the mouse (or the topmost control) gets the release; the gesture ends.
  void OnMouseUp(int x, int y, const IMouseMod& mod);
  // A drag for the holder of the mouse when a button is down; nothing otherwise.
  void OnMouseMove(int x, int y, const IMouseMod& mod);
  void OnMouseDrag(int x, int y, const IMouseMod& mod);
  // The second press of a double click; true when a control took the mouse.
  bool OnMouseDblClick(int x, int y, const IMouseMod& mod);
  // delta in 120ths of a notch, truncated toward zero to whole notches. While a text entry
  // field is open it only closes the field.
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int delta);
  // No control takes keys: always false, so the window system passes the key to the host.
  bool OnKeyDown(int x, int y, int key);
  // The holder of the mouse or else the topmost enabled control at (x, y); -1 for none.
  int GetMouseControlIdx(int x, int y) const;
  int GetMouseCapture() const { return mMouseCapture; }
  void ReleaseMouseCapture();
  // Not owned; null for none.
  void SetHostHooks(IGraphicsHostHooks* hooks) { mHostHooks = hooks; }

  // The text entry field.
  // Opens the field over the control when it has a parameter, prompting is enabled and no
  // field is open; true when it opened.
  bool PromptUserInput(IControl* control);
  ITextEntryField* GetTextEntry() const { return mTextEntry.get(); }
  // Closes the field without any change.
  void CloseTextEntry();
  void OnTextEntryFocusLost() { CloseTextEntry(); }

  // Window operations for the format layers (UI thread). The base has no window system.
  // Opens the editor window inside the host's parent window; true when a window was made.
  virtual bool OpenWindow(void* parent);
  virtual void CloseWindow();
  virtual bool WindowIsOpen() const;

protected:
  // Window-system notifications.
  virtual void InvalidateWindow(const IRECT& /*area*/) {}
  virtual void TextEntryOpened(ITextEntryField& /*field*/) {}
  virtual void TextEntryClosed() {}
  // Ends the change gesture of the holder of the mouse, if any, and releases it: the window
  // is going away, so the release will not come.
  void AbandonMouseCapture();

private:
  int FindControlAt(int x, int y) const;
  void DrawControl(IControl& control, const IRECT& area);
  void CommitTextEntry();
  void BeginGesture(int paramIdx);
  void EndGesture(int paramIdx);

  IPlugBase* mPlug;
  int mWidth;
  int mHeight;
  int mFPS;
  void* mModule = nullptr;
  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<LICE_SysBitmap> mDrawBitmap;
  std::unique_ptr<LICE_MemBitmap> mTmpBitmap;
  IRECT mDrawRECT;
  int mMouseCapture = -1;
  int mMouseX = 0;
  int mMouseY = 0;
  IGraphicsHostHooks* mHostHooks = nullptr;
  std::unique_ptr<ITextEntryField> mTextEntry;
};

IBitmap IGraphics::LoadIBitmap(int id, const char* path, int nStates, bool framesAreHorizontal)
{
  LICE_IBitmap* image = BitmapCache::ForThisModule().Load(mModule, id, path);
  if (!image) return IBitmap(nullptr, 0, 0, nStates, framesAreHorizontal);
  return IBitmap(image, image->Width(), image->Height(), nStates, framesAreHorizontal);
}

void IGraphics::AttachBackground(int id, const char* path) { AttachBackground(LoadIBitmap(id, path, 1, false)); }
