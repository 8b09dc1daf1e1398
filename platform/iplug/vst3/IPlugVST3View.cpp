#include "platform/iplug/vst3/IPlugVST3View.h"

#include <concepts>
#include <cstring>

#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/vst3/IPlugVST3.h"

using namespace Steinberg;

namespace {
bool IsEmbedType(FIDString type)
{
  return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0;
}

// The editor's window operations, reached once the editor layer provides them; until then
// no window can be made.
template <class Graphics>
bool OpenEditorWindow(Graphics& graphics, void* parent)
{
  if constexpr (requires { { graphics.OpenWindow(parent) } -> std::convertible_to<bool>; })
    return graphics.OpenWindow(parent);
  else
    return false;
}

template <class Graphics>
void CloseEditorWindow(Graphics& graphics)
{
  if constexpr (requires { graphics.CloseWindow(); }) graphics.CloseWindow();
}
} // namespace

IPlugVST3View::IPlugVST3View(IPlugVST3& plug) : mPlug(plug)
{
  mPlug.AddView(this);
  mPlug.addRef();
}

IPlugVST3View::~IPlugVST3View()
{
  if (mAttached)
    if (IGraphics* graphics = mPlug.GetGUI()) CloseEditorWindow(*graphics);
  mPlug.RemoveView(this);
  mPlug.release();
}

tresult PLUGIN_API IPlugVST3View::queryInterface(const TUID iid, void** obj)
{
  if (!obj) return kInvalidArgument;
  if (IdEqual(iid, FUnknown::iid) || IdEqual(iid, IPlugView::iid)) {
    addRef();
    *obj = static_cast<IPlugView*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API IPlugVST3View::addRef()
{
  return static_cast<uint32>(mRefCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32 PLUGIN_API IPlugVST3View::release()
{
  const int32 previous = mRefCount.fetch_sub(1, std::memory_order_acq_rel);
  if (previous == 1) {
    delete this;
    return 0;
  }
  return static_cast<uint32>(previous - 1);
}

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
  return (mPlug.GetGUI() && IsEmbedType(type)) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
  IGraphics* graphics = mPlug.GetGUI();
  if (!graphics || !IsEmbedType(type)) return kResultFalse;
  if (mAttached) return kResultFalse;
  if (!OpenEditorWindow(*graphics, parent)) return kResultFalse;
  mAttached = true;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::removed()
{
  if (IGraphics* graphics = mPlug.GetGUI(); graphics && mAttached) CloseEditorWindow(*graphics);
  mAttached = false;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onWheel(float)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyDown(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
  const IGraphics* graphics = mPlug.GetGUI();
  if (!graphics) return kResultFalse;
  if (!size) return kInvalidArgument;
  *size = ViewRect{0, 0, graphics->Width(), graphics->Height()};
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
  if (!newSize) return kInvalidArgument;
  mRect = *newSize;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onFocus(TBool)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::setFrame(IPlugFrame* frame)
{
  mFrame = frame;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect*)
{
  return kResultFalse;
}
