/*
 * Puts the plug-in's graphics object into a window the host supplies and takes it out again. An
 * open flag makes sure each window made here is closed once, whether by an explicit close, a
 * reopen or destruction. The graphics object is only borrowed, so it must outlive the wrapper.
 */
#include "platform/iplug/rtas/IPlugCustomUI.h"

#include <atomic>

#include "platform/igraphics/IGraphics.h"

namespace {
std::atomic<void*> gModule{nullptr};
}

IPlugCustomUI::IPlugCustomUI(IGraphics* graphics) : mGraphics(graphics) {}

IPlugCustomUI::~IPlugCustomUI() { Close(); }

ViewRect IPlugCustomUI::GetRect() const
{
  if (!mGraphics) return ViewRect{};
  return ViewRect{0, 0, mGraphics->Width(), mGraphics->Height()};
}

bool IPlugCustomUI::Open(void* parentWindow)
{
  if (!mGraphics || !parentWindow) return false;
  // One flag can track only one window, so an earlier one is closed before the next is made.
  if (mOpen) Close();
  mOpen = mGraphics->OpenWindow(parentWindow);
  return mOpen;
}

void IPlugCustomUI::Close()
{
  if (!mGraphics || !mOpen) return;
  mGraphics->CloseWindow();
  mOpen = false;
}

bool IPlugCustomUI::IsOpen() const { return mGraphics && mGraphics->WindowIsOpen(); }

void IPlugCustomUI::Draw()
{
  if (!mGraphics) return;
  mGraphics->SetAllControlsDirty();
  mGraphics->DrawDirty();
  ++mDrawCount;
}

void IPlugCustomUI::SetModule(void* module) { gModule.store(module); }

void* IPlugCustomUI::GetModule() { return gModule.load(); }
