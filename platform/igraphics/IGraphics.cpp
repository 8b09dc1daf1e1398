/*
 * Keeps an ordered list of controls, paints the dirty ones into an off-screen bitmap and passes
 * mouse input, parameter values and typed text to them. List order is paint order from back to
 * front, so hit tests walk it backwards, and a dirty control in slot 0 forces a full repaint. A
 * press records the index of the control that holds the mouse, which steers later drags and the
 * release until it is cleared. The timer tick commits finished text, then draws and invalidates
 * what changed; nothing is drawn until PrepDraw has made the bitmap.
 */
#include "platform/igraphics/IGraphics.h"

#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "platform/igraphics/IBitmapControl.h"
#include "platform/igraphics/IGraphicsHostHooks.h"
#include "platform/igraphics/ParseTypedNumber.h"
#include "platform/iplug/IPlugBase.h"
#include "platform/lice/LICE_Blit.h"

namespace {

// Difference of two positions, kept in int even for positions at the ends of its range.
int Delta(int to, int from)
{
  // The subtraction is done in 64 bits because int overflow is undefined: from -2000000000 to
  // 2000000000 is 4000000000, returned as 2147483647.
  const std::int64_t d = static_cast<std::int64_t>(to) - from;
  if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

}  // namespace

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
  : mPlug(plug), mWidth(width), mHeight(height), mFPS(fps > 0 ? fps : kDefaultFPS)
{
}

IGraphics::~IGraphics()
{
  // The field refers to a control, so it goes first. The loop then fixes the order of deletion,
  // which the vector's own destructor does not promise.
  mTextEntry.reset();
  while (!mControls.empty()) mControls.pop_back();
}

IControl* IGraphics::GetControl(int idx) const
{
  if (idx < 0 || idx >= NControls()) return nullptr;
  return mControls[static_cast<size_t>(idx)].get();
}

void IGraphics::AttachBackground(const IBitmap& bitmap)
{
  auto background = std::make_unique<IBitmapControl>(mPlug, 0, 0, -1, bitmap, IChannelBlend::kBlendCopy);
  background->SetGraphics(this);
  // Inserting at the front moves the controls already attached up by one, so indices that
  // AttachControl returned earlier no longer match.
  mControls.insert(mControls.begin(), std::move(background));
}

int IGraphics::AttachControl(IControl* control) { return AttachControl(std::unique_ptr<IControl>(control)); }

int IGraphics::AttachControl(std::unique_ptr<IControl> control)
{
  if (!control) return -1;
  control->SetGraphics(this);
  mControls.push_back(std::move(control));
  return NControls() - 1;
}

void IGraphics::SetParameterFromPlug(int paramIdx, double value, bool normalized)
{
  // Controls bound to no parameter carry -1; no index reaches them.
  if (paramIdx < 0) return;
  if (!normalized) {
    const IParam* param = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
    if (!param) return;
    value = param->GetNormalized(value);
  }
  // Several controls may show the same parameter, so the loop does not stop at the first match.
  for (const auto& control : mControls)
    if (control->ParamIdx() == paramIdx) control->SetValueFromPlug(value);
}

void IGraphics::PrepDraw()
{
  // Both are made before either is replaced, so a failure leaves the old ones.
  auto drawBitmap = std::make_unique<LICE_SysBitmap>(mWidth, mHeight);
  auto tmpBitmap = std::make_unique<LICE_MemBitmap>();
  mDrawBitmap = std::move(drawBitmap);
  mTmpBitmap = std::move(tmpBitmap);
}

void IGraphics::SetAllControlsDirty()
{
  for (const auto& control : mControls) control->SetDirty(false);
}

bool IGraphics::IsDirty(IRECT* area) const
{
  bool dirty = false;
  IRECT all;
  for (const auto& control : mControls) {
    if (control->IsDirty()) {
      all = all.Union(control->GetRECT());
      // Kept apart from the area, because a dirty control with an empty rectangle adds nothing to
      // the union but still has to be reported.
      dirty = true;
    }
  }
  if (area) *area = all;
  return dirty;
}

void IGraphics::DrawControl(IControl& control, const IRECT& area)
{
  // DrawBitmap clips to this rectangle, so it must be set before the control draws.
  mDrawRECT = area;
  control.Draw(*this);
}

// A control is marked clean before it is drawn: a value set from another thread meanwhile
// marks it dirty again, so the next pass shows it.
bool IGraphics::DrawDirty(IRECT* drawn)
{
  IRECT area;
  if (!mDrawBitmap || !IsDirty(&area)) return false;
  const int n = NControls();
  // IsDirty returned true, so the list holds at least one control and front() is valid.
  IControl& background = *mControls.front();
  if (background.IsDirty()) {
    const IRECT everything(0, 0, mWidth, mHeight);
    for (const auto& control : mControls) {
      // Hidden controls are marked clean too; otherwise their flags would make every later tick
      // repaint.
      control->SetClean();
      if (!control->IsHidden()) DrawControl(*control, everything);
    }
    area = area.Union(everything);
  } else {
    for (int i = 1; i < n; ++i) {
      IControl& dirty = *mControls[static_cast<size_t>(i)];
      if (!dirty.IsDirty()) continue;
      // Only the control whose turn it is becomes clean. A dirty one that overlaps it is drawn
      // just inside this rectangle, so it keeps its flag for its own turn.
      dirty.SetClean();
      const IRECT& rect = dirty.GetRECT();
      // Starting at 0 rebuilds the stack from the back inside the rectangle: if control 2 is dirty
      // and only 0 and 4 overlap it, the order is 0, 2, 4.
      for (int j = 0; j < n; ++j) {
        IControl& other = *mControls[static_cast<size_t>(j)];
        // A dirty control that is hidden is skipped while its neighbours are redrawn, which wipes
        // it from the picture. The j == i test is needed for an empty rectangle, which intersects
        // nothing, not even itself.
        if (!other.IsHidden() && (j == i || rect.Intersects(other.GetRECT()))) DrawControl(other, rect);
      }
    }
  }
  mDrawRECT = IRECT();
  if (drawn) *drawn = area;
  return true;
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& dest, int frame, const IChannelBlend& blend)
{
  if (!mDrawBitmap || !bitmap.mData) return;
  const int offset = IBitmapFrameOffset(bitmap, frame);
  const int srcX = bitmap.mFramesAreHorizontal ? offset : 0;
  const int srcY = bitmap.mFramesAreHorizontal ? 0 : offset;
  // The source takes its size from dest, so there is no scaling: offset 96 in a vertical strip
  // with a 48 x 48 dest reads (0, 96) to (48, 144).
  const LICE_Rect src{srcX, srcY, srcX + dest.W(), srcY + dest.H()};
  const LICE_Rect clip = mDrawRECT.ToLice();
  const LICE_BlendMode mode =
    blend.mMethod == IChannelBlend::kBlendCopy ? LICE_BlendMode::Copy : LICE_BlendMode::Alpha;
  LICE_Blit(mDrawBitmap.get(), bitmap.mData, dest.L, dest.T, src, blend.mWeight, mode, &clip);
}

void IGraphics::OnTimerTick()
{
  // Committing comes before drawing, so a control that the typed value makes dirty is shown in
  // this same tick.
  CommitTextEntry();
  IRECT area;
  if (DrawDirty(&area)) InvalidateWindow(area);
}

int IGraphics::FindControlAt(int x, int y) const
{
  // The last control in the list is drawn on top, so it is tried first. Hidden and grayed ones let
  // the pointer through to whatever lies below.
  for (int i = NControls() - 1; i >= 0; --i) {
    const IControl& control = *mControls[static_cast<size_t>(i)];
    if (!control.IsHidden() && !control.IsGrayed() && control.GetTargetRECT().Contains(x, y)) return i;
  }
  return -1;
}

int IGraphics::GetMouseControlIdx(int x, int y) const
{
  // While a control holds the mouse the position is ignored, so it still gets the release when the
  // pointer has left it.
  if (mMouseCapture >= 0) return mMouseCapture;
  return FindControlAt(x, y);
}

void IGraphics::ReleaseMouseCapture() { mMouseCapture = -1; }

void IGraphics::AbandonMouseCapture()
{
  // With no holder the index is -1 and GetControl gives null, so no gesture is ended. The holder
  // must be looked up before the capture is cleared.
  if (IControl* holder = GetControl(mMouseCapture)) EndGesture(holder->ParamIdx());
  ReleaseMouseCapture();
}

void IGraphics::BeginGesture(int paramIdx)
{
  if (paramIdx >= 0 && mPlug) mPlug->BeginInformHostOfParamChange(paramIdx);
}

void IGraphics::EndGesture(int paramIdx)
{
  if (paramIdx >= 0 && mPlug) mPlug->EndInformHostOfParamChange(paramIdx);
}

void IGraphics::OnMouseDown(int x, int y, const IMouseMod& mod)
{
  CloseTextEntry();
  ReleaseMouseCapture();
  const int c = FindControlAt(x, y);
  if (c < 0) return;
  IControl& control = *mControls[static_cast<size_t>(c)];
  const int paramIdx = control.ParamIdx();
  if (paramIdx >= 0 && mHostHooks) {
    // Both hooks run before the capture is set, so after a press that the host takes, later moves
    // drag nothing. A right press refused here is still offered to the second hook.
    if (mod.R && mHostHooks->OnParamContextMenu(paramIdx, x, y)) return;
    if (mHostHooks->OfferPressToHost(paramIdx, mod)) return;
  }
  mMouseCapture = c;
  mMouseX = x;
  mMouseY = y;
  // The gesture begins before the control sees the press, so a value changed by the press itself
  // already falls inside it.
  BeginGesture(paramIdx);
  control.OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(int x, int y, const IMouseMod& mod)
{
  // The index has to be read before the capture is cleared, or the release would go to whatever
  // lies under the pointer.
  const int c = GetMouseControlIdx(x, y);
  ReleaseMouseCapture();
  if (c < 0) return;
  IControl& control = *mControls[static_cast<size_t>(c)];
  control.OnMouseUp(x, y, mod);
  EndGesture(control.ParamIdx());
}

void IGraphics::OnMouseMove(int x, int y, const IMouseMod& mod)
{
  if ((mod.L || mod.R) && mMouseCapture >= 0) OnMouseDrag(x, y, mod);
}

void IGraphics::OnMouseDrag(int x, int y, const IMouseMod& mod)
{
  IControl* holder = GetControl(mMouseCapture);
  if (!holder) return;
  // Steps are relative to the previous event, not to the press: from (100, 50) to (103, 48) gives
  // 3 and -2.
  const int dX = Delta(x, mMouseX);
  const int dY = Delta(y, mMouseY);
  if (dX == 0 && dY == 0) return;
  mMouseX = x;
  mMouseY = y;
  holder->OnMouseDrag(x, y, dX, dY, mod);
}

bool IGraphics::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
  ReleaseMouseCapture();
  const int c = FindControlAt(x, y);
  if (c < 0) return false;
  IControl& control = *mControls[static_cast<size_t>(c)];
  if (control.MouseDblAsSingleClick()) {
    // Capture and start position are set as for a single press, so the second press of a double
    // click can go on into a drag.
    mMouseCapture = c;
    mMouseX = x;
    mMouseY = y;
    control.OnMouseDown(x, y, mod);
    return true;
  }
  control.OnMouseDblClick(x, y, mod);
  return false;
}

void IGraphics::OnMouseWheel(int x, int y, const IMouseMod& mod, int delta)
{
  if (mTextEntry) {
    CloseTextEntry();
    return;
  }
  IControl* control = GetControl(GetMouseControlIdx(x, y));
  // Integer division drops the remainder, and nothing is carried to the next event: 300 gives 2
  // notches, -180 gives -1 and 60 gives 0.
  if (control) control->OnMouseWheel(x, y, mod, delta / kWheelDeltaPerNotch);
}

bool IGraphics::OnKeyDown(int, int, int) { return false; }

bool IGraphics::PromptUserInput(IControl* control)
{
  if (!control || mTextEntry || !mPlug || control->IsPromptDisabled()) return false;
  const int paramIdx = control->ParamIdx();
  const IParam* param = mPlug->GetParam(paramIdx);
  if (!param) return false;
  try {
    mTextEntry = std::make_unique<ITextEntryField>(control, paramIdx, control->GetRECT(), param->GetDisplayForHost(),
                                                   control->GetText(), param->Type() == IParam::kTypeDouble);
  } catch (const std::bad_alloc&) {
    // Out of memory on the UI thread: the user just gets no field.
    return false;
  }
  // The window system is told only once mTextEntry owns the field, so the reference it receives
  // lasts until CloseTextEntry.
  TextEntryOpened(*mTextEntry);
  return true;
}

void IGraphics::CommitTextEntry()
{
  if (!mTextEntry || !mTextEntry->CommitPending()) return;
  IControl* control = mTextEntry->GetControl();
  const IParam* param = mPlug ? mPlug->GetParam(mTextEntry->ParamIdx()) : nullptr;
  // The typed number is in the parameter's own units, so it is normalised before the control gets
  // it. If the parameter cannot be had, the field just closes without a change.
  if (control && param) control->SetValueFromUserInput(param->GetNormalized(ParseTypedNumber(mTextEntry->GetString())));
  CloseTextEntry();
}

void IGraphics::CloseTextEntry()
{
  if (!mTextEntry) return;
  // The notice goes out while the field still exists, so a window system can drop its pointer
  // before the object is deleted.
  TextEntryClosed();
  mTextEntry.reset();
}

bool IGraphics::OpenWindow(void*) { return false; }

void IGraphics::CloseWindow()
{
  CloseTextEntry();
  AbandonMouseCapture();
}

bool IGraphics::WindowIsOpen() const { return false; }
