/*
 * Draws reference pictures of the editor and compares bitmaps pixel by pixel. The two
 * RenderOffscreen forms differ only in how they fill the parameters. RenderWith does the rest: it
 * makes a fresh Orvek, passes the values on to its controls, draws and copies the result.
 */
#include "tests/support/EditorPicture.h"

#include <cstdlib>
#include <functional>

#include "core/Orvek.h"
#include "core/OrvekParams.h"
#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/resources/ModuleHandle.h"

namespace {

// Draws every control of a fresh Orvek after setValues has set its parameters.
std::unique_ptr<LICE_MemBitmap> RenderWith(const std::function<void(Orvek&)>& setValues)
{
  Orvek other(IPlugInstanceInfo{});
  setValues(other);
  IGraphics* gui = other.GetGUI();
  // The controls are given the parameter values explicitly before drawing; false says that the
  // values are not normalised.
  for (int i = 0; i < kNumParams; ++i) gui->SetParameterFromPlug(i, other.GetParam(i)->Value(), false);
  gui->SetAllControlsDirty();
  gui->DrawDirty();
  // The drawing surface is reached through the local Orvek, which is destroyed on return, so the
  // caller gets a copy.
  return CopyOf(*gui->GetDrawBitmap());
}

}  // namespace

void UseThisProgramsResources() { SetPluginModuleHandle(const_cast<void*>(CurrentModuleHandle())); }

int CountDifferentPixels(const LICE_IBitmap& a, const LICE_IBitmap& b, int tolerance)
{
  // One more than the pixels in a, a count no comparison of equal sizes can reach; for 805 by 198
  // it is 159391.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height() + 1;
  int different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const LICE_pixel p = a.GetPixel(x, y);
      const LICE_pixel q = b.GetPixel(x, y);
      // Converted to int first, since 3 - 5 in unsigned arithmetic would wrap to a huge number.
      const auto off = [tolerance](unsigned u, unsigned v) { return std::abs(int(u) - int(v)) > tolerance; };
      if (off(LICE_GETR(p), LICE_GETR(q)) || off(LICE_GETG(p), LICE_GETG(q)) || off(LICE_GETB(p), LICE_GETB(q)))
        ++different;
    }
  }
  return different;
}

std::unique_ptr<LICE_MemBitmap> CopyOf(const LICE_IBitmap& bitmap)
{
  auto copy = std::make_unique<LICE_MemBitmap>(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) copy->SetPixel(x, y, bitmap.GetPixel(x, y));
  return copy;
}

std::unique_ptr<LICE_MemBitmap> RenderOffscreen(const IPlugBase& plug)
{
  return RenderWith([&plug](Orvek& other) {
    for (int i = 0; i < kNumParams; ++i) other.GetParam(i)->Set(plug.GetParam(i)->Value());
  });
}

std::unique_ptr<LICE_MemBitmap> RenderOffscreen(const std::vector<double>& normalized)
{
  return RenderWith([&normalized](Orvek& other) {
    // A short list leaves the remaining parameters as the fresh Orvek set them, and surplus values
    // are ignored.
    for (int i = 0; i < kNumParams && i < static_cast<int>(normalized.size()); ++i)
      other.GetParam(i)->SetNormalized(normalized[static_cast<std::size_t>(i)]);
  });
}
