/*
 * Draws the Orvek editor without a window and saves it as a PNG through cairo. WriteEditorPicture
 * builds its own Orvek object, copies the host's normalized values into the parameters of the same
 * name, and has the graphics object paint into its bitmap. WritePng then converts that bitmap
 * pixel by pixel, with Premultiplied, into a cairo surface and writes the file.
 */
#include "tools/orvek-host/EditorPicture.h"

#include <cairo.h>

#include <memory>

#include "core/Orvek.h"
#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/lice/LICE_IBitmap.h"
#include "platform/resources/ModuleHandle.h"
#include "tools/orvek-host/HostError.h"

namespace {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// LICE pixels carry straight alpha; cairo's ARGB32 wants it premultiplied.
uint32_t Premultiplied(LICE_pixel p)
{
  // Adding 127 before the division rounds to the nearest value: a channel of 100 at alpha 128
  // gives (12800 + 127) / 255 = 50. Opaque pixels come out unchanged, and no channel exceeds its
  // alpha, as cairo requires.
  const unsigned a = LICE_GETA(p);
  auto scale = [a](unsigned c) { return (c * a + 127) / 255; };
  return (static_cast<uint32_t>(a) << 24) | (scale(LICE_GETR(p)) << 16) | (scale(LICE_GETG(p)) << 8) | scale(LICE_GETB(p));
}

void WritePng(const std::string& path, const LICE_IBitmap& bitmap)
{
  std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface(
    cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.Width(), bitmap.Height()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw HostError("cairo cannot make the editor image");
  // Cairo wants a flush before its pixels are touched directly and mark_dirty afterwards. Rows are
  // found by the stride, in bytes, which may be larger than width times four.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    const LICE_pixel* source = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x) row[x] = Premultiplied(source[x]);
  }
  cairo_surface_mark_dirty(surface.get());
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    throw HostError("cannot write the editor picture " + path + ": " + cairo_status_to_string(status));
}

} // namespace

void WriteEditorPicture(const std::string& path, const std::vector<ParameterInfo>& hostParameters)
{
  // The embedded images are those linked into this program.
  if (!GetPluginModuleHandle()) SetPluginModuleHandle(const_cast<void*>(CurrentModuleHandle()));
  auto plug = std::make_unique<Orvek>(IPlugInstanceInfo{});
  IGraphics* graphics = plug->GetGUI();
  if (!graphics) throw HostError("this build of Orvek has no editor to draw");

  int matched = 0;
  for (int i = 0; i < plug->NParams(); ++i) {
    IParam* param = plug->GetParam(i);
    for (const ParameterInfo& host : hostParameters) {
      // The host's bypass and program change are left out even if a name matches. The first host
      // parameter with the right name wins; an Orvek parameter without a match keeps its default.
      if (host.isHostBypass || host.isProgramChange || host.name != param->GetNameForHost()) continue;
      param->SetNormalized(host.normalized);
      ++matched;
      break;
    }
  }
  if (matched == 0) throw HostError("the plug-in's parameters are not Orvek's; there is no editor picture to draw");

  plug->RedrawParamControls();
  // No window has opened here, so the drawing surface may not exist yet. It has to be there before
  // drawing, and every control is marked dirty so that DrawDirty paints the whole editor.
  if (!graphics->GetDrawBitmap()) graphics->PrepDraw();
  graphics->SetAllControlsDirty();
  graphics->DrawDirty();
  const LICE_IBitmap* bitmap = graphics->GetDrawBitmap();
  if (!bitmap || bitmap->Empty()) throw HostError("the editor drew nothing");
  WritePng(path, *bitmap);
}
