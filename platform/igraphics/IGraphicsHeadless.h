#pragma once
// A window system without a screen: "opening" a window only records that it is open, and
// nothing ticks by itself. Tests and tools drive the graphics object directly (OnTimerTick,
// OnMouse*, the text entry field) and read the drawing surface, which holds exactly what a
// window would show. The default until a real window system is installed.

#include <memory>

#include "platform/igraphics/IGraphicsWindowSystem.h"

class IGraphicsHeadless final : public IGraphicsWindowSystem {
public:
  bool Open(IGraphics& graphics, void* parent) override;
  void Close() override;
  bool IsOpen() const override { return mGraphics != nullptr; }
  void Invalidate(const IRECT& area) override { mInvalid = mInvalid.Union(area); }
  void TextEntryOpened(ITextEntryField& field) override { mTextEntry = &field; }
  void TextEntryClosed() override { mTextEntry = nullptr; }

  void* GetParent() const { return mParent; }
  // The union of the areas invalidated since the last call.
  IRECT TakeInvalidArea();
  // The field an edit box would show now, or null.
  ITextEntryField* GetShownTextEntry() const { return mTextEntry; }

private:
  IGraphics* mGraphics = nullptr;
  void* mParent = nullptr;
  IRECT mInvalid;
  ITextEntryField* mTextEntry = nullptr;
};

std::unique_ptr<IGraphicsWindowSystem> MakeHeadlessWindowSystem();
