#include "platform/iplug/rtas/IPlugCustomUI.h"

#include <atomic>

#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/rtas/EditorWindow.h"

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
  if (mOpen) Close();
  mOpen = OpenEditorWindow(*mGraphics, parentWindow);
  return mOpen;
}

void IPlugCustomUI::Close()
{
  if (!mGraphics || !mOpen) return;
  CloseEditorWindow(*mGraphics);
  mOpen = false;
}

bool IPlugCustomUI::IsOpen() const { return mGraphics && EditorWindowIsOpen(*mGraphics, mOpen); }

void IPlugCustomUI::Draw()
{
  // The graphics object repaints its window itself on its timer; the host's draw request
  // only counts until the window layer takes it.
  ++mDrawCount;
}

void IPlugCustomUI::SetModule(void* module) { gModule.store(module); }

void* IPlugCustomUI::GetModule() { return gModule.load(); }
