/*
 * Ties the host's view callbacks to the plug-in instance and its editor. CreateViewContents must
 * find the instance first; while mPlug is null the other callbacks leave everything alone.
 */
#include "platform/iplug/aax/AAX_CEffectGUI_IPLUG.h"

#include <new>

#include "platform/aaxsdk/AAX_IEffectParameters.h"
#include "platform/aaxsdk/AAX_IViewContainer.h"
#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/aax/IPlugAAX.h"

AAX_IEffectGUI* AAX_CEffectGUI_IPLUG::Create() noexcept
{
  try {
    return new AAX_CEffectGUI_IPLUG;
  } catch (...) {
    return nullptr;
  }
}

void AAX_CEffectGUI_IPLUG::CreateViewContents()
{
  // Another module's object is no IPlug instance: the GUI then shows nothing.
  mPlug = dynamic_cast<IPlugAAX*>(GetEffectParameters());
}

void AAX_CEffectGUI_IPLUG::CreateViewContainer()
{
  AAX_IViewContainer* container = GetViewContainer();
  if (!mPlug || !container || !mPlug->GetGUI()) return;
  // Attached before the window opens, so the editor already has its host hooks while it is being
  // built.
  mPlug->AttachViewContainer(container);
  mWindowOpen = mPlug->GetGUI()->OpenWindow(container->GetPlatformView());
}

void AAX_CEffectGUI_IPLUG::DeleteViewContainer()
{
  if (!mPlug) return;
  // Closes only a window that OpenWindow reported as made.
  if (mWindowOpen && mPlug->GetGUI()) mPlug->GetGUI()->CloseWindow();
  mWindowOpen = false;
  mPlug->AttachViewContainer(nullptr);
}

AAX_Point AAX_CEffectGUI_IPLUG::ViewSize() const
{
  // Without an instance or editor the size keeps the defaults of AAX_Point.
  AAX_Point size;
  if (mPlug && mPlug->GetGUI()) {
    size.horz = static_cast<float>(mPlug->GetGUI()->Width());
    size.vert = static_cast<float>(mPlug->GetGUI()->Height());
  }
  return size;
}
