#pragma once
// Base of every editor control: a rectangle on the editor, an optional parameter, a
// normalised value with its default, and the events the graphics object routes to it.
//
// Threads: events, drawing and pushing values run on the UI thread; SetValueFromPlug may
// run on whatever thread brings a host value, so value, default and dirty flag are atomic.

#include <atomic>

#include "platform/igraphics/IGraphicsStructs.h"

class IGraphics;
class IPlugBase;

class IControl {
public:
  // paramIdx -1 binds the control to no parameter.
  IControl(IPlugBase* plug, const IRECT& rect, int paramIdx = -1,
           IChannelBlend blend = IChannelBlend(IChannelBlend::kBlendAlpha));
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;
  virtual ~IControl() = default;

  // Events. Positions are in editor pixels.
  // Ctrl with a default of 0 or more: back to the default, pushed.
  virtual void OnMouseDown(int x, int y, const IMouseMod& mod);
  virtual void OnMouseUp(int x, int y, const IMouseMod& mod);
  virtual void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod);
  // Opens the text entry field unless prompting is disabled or there is no parameter.
  virtual void OnMouseDblClick(int x, int y, const IMouseMod& mod);
  // Whole notches; 0.01 per notch, pushed (also for 0 notches).
  virtual void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches);
  // No control takes keys; the key goes on to the host.
  virtual bool OnKeyDown(int x, int y, int key);

  // Draws into the graphics object's surface, clipped to its current draw area.
  virtual void Draw(IGraphics& graphics);

  // Set from the plug-in: takes the parameter's normalised value without handing it back.
  // The first setting also becomes the default control value.
  virtual void SetValueFromPlug(double value);
  // A typed value: taken and pushed when it differs from the current one.
  virtual void SetValueFromUserInput(double value);

  // Limits the value to [0, 1], marks the control dirty and, when pushParamToPlug and the
  // control has a parameter, hands the value to the plug-in base.
  void SetDirty(bool pushParamToPlug = true);
  void SetClean() { mDirty.store(false, std::memory_order_relaxed); }
  bool IsDirty() const { return mDirty.load(std::memory_order_relaxed); }

  double GetValue() const { return mValue.load(std::memory_order_relaxed); }
  // Sets the value without marking or pushing anything.
  void SetValue(double value) { mValue.store(value, std::memory_order_relaxed); }
  double GetDefaultValue() const { return mDefaultValue.load(std::memory_order_relaxed); }

  int ParamIdx() const { return mParamIdx; }
  IPlugBase* GetPlug() const { return mPlug; }
  const IRECT& GetRECT() const { return mRECT; }
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  const IChannelBlend& GetBlend() const { return mBlend; }
  const IText& GetText() const { return mText; }

  bool IsHidden() const { return mHide; }
  void Hide(bool hide);
  bool IsGrayed() const { return mGrayed; }
  void GrayOut(bool gray);
  bool IsPromptDisabled() const { return mDisablePrompt; }
  void DisablePrompt(bool disable) { mDisablePrompt = disable; }
  bool MouseDblAsSingleClick() const { return mDblAsSingleClick; }
  void SetMouseDblAsSingleClick(bool single) { mDblAsSingleClick = single; }

  // Set by IGraphics::AttachControl.
  void SetGraphics(IGraphics* graphics) { mGraphics = graphics; }
  IGraphics* GetGraphics() const { return mGraphics; }

protected:
  // Asks the graphics object for a text entry field over this control.
  void PromptUserInput();
  // Adds delta to the value (the limits apply when it is pushed).
  void AddToValue(double delta) { SetValue(GetValue() + delta); }

  IPlugBase* mPlug;
  IGraphics* mGraphics = nullptr;
  IRECT mRECT;
  IRECT mTargetRECT;
  int mParamIdx;
  IChannelBlend mBlend;
  IText mText;
  bool mHide = false;
  bool mGrayed = false;
  bool mDisablePrompt = true;
  bool mDblAsSingleClick = false;

private:
  std::atomic<double> mValue{0.0};
  std::atomic<double> mDefaultValue{-1.0};
  std::atomic<bool> mDirty{true};
};
