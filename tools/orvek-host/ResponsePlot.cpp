/*
 * Draws a measured response as a PNG. WriteResponsePlot picks the dB axis from the data, fixes a
 * Frame that maps Hz and dB to pixels, and passes it to the drawing helpers. They paint grid,
 * curves, border and labels in that order, and later layers cover earlier ones. The helpers share
 * one cairo context, whose colour, font and line width stay set from one call to the next.
 */
#include "tools/orvek-host/ResponsePlot.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "tools/orvek-host/HostError.h"

namespace {

constexpr double kLowHz = 20.0;
constexpr double kHighHz = 20000.0;
constexpr double kFloorDb = -60.0;
constexpr double kCeilingDb = 48.0;
// The margins hold the labels and titles; they leave a plot area of 854 by 406 pixels in the 960
// by 540 image.
constexpr double kMarginLeft = 78.0;
constexpr double kMarginRight = 28.0;
constexpr double kMarginTop = 70.0;
constexpr double kMarginBottom = 64.0;
// Two channels count as one curve when they differ by less than this anywhere.
constexpr double kSameCurveDb = 0.01;
constexpr const char* kFont = "DejaVu Sans";

struct Rgb {
  double r, g, b;
};
constexpr Rgb kBackground{1.0, 1.0, 1.0};
constexpr Rgb kFrame{0.25, 0.25, 0.28};
constexpr Rgb kMajorGrid{0.80, 0.81, 0.84};
constexpr Rgb kMinorGrid{0.91, 0.92, 0.94};
constexpr Rgb kZeroLine{0.45, 0.45, 0.50};
constexpr Rgb kText{0.12, 0.12, 0.15};
constexpr Rgb kCurves[2] = {{0.10, 0.35, 0.75}, {0.85, 0.40, 0.05}};

// With these deleters the surface and context are released even when a HostError leaves the
// function early.
struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

struct Frame {
  double x0, y0, x1, y1;
  DbAxis axis;

  // Equal frequency ratios take equal widths. With x0 = 78 and x1 = 932, 200 Hz lies one of three
  // decades in, at about 362.7. hz must be above zero.
  double X(double hz) const { return x0 + (x1 - x0) * std::log(hz / kLowHz) / std::log(kHighHz / kLowHz); }
  // Image y grows downwards, so the axis runs from y1 up to y0: on a -12 to +12 axis, with y0 = 70
  // and y1 = 476, 0 dB falls at 273.
  double Y(double db) const { return y1 - (y1 - y0) * (db - axis.low) / (axis.high - axis.low); }
};

void SetColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

enum class Align { kLeft, kCentre, kRight };

// y is the baseline of the text, not its top. The width comes from the font and size set at the
// moment of the call, so both must be chosen first.
void Text(cairo_t* cr, const std::string& text, double x, double y, Align align)
{
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.c_str(), &extents);
  double left = x;
  if (align == Align::kCentre) left = x - extents.x_advance / 2.0;
  if (align == Align::kRight) left = x - extents.x_advance;
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, text.c_str());
}

double TextWidth(cairo_t* cr, const std::string& text)
{
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// One line within width: a smaller size first, then cut at a comma with an ellipsis.
void FittedText(cairo_t* cr, const std::string& text, double x, double y, double width)
{
  constexpr double kSizes[] = {13.0, 12.0, 11.0, 10.0};
  for (double size : kSizes) {
    cairo_set_font_size(cr, size);
    if (TextWidth(cr, text) <= width) {
      Text(cr, text, x, y, Align::kLeft);
      return;
    }
  }
  std::string cut = text;
  const std::string ellipsis = ", \u2026";
  // Each pass drops the last comma-separated item, so "a, b, c" becomes "a, b, …". Text without a
  // comma left is emptied, which ends the loop and leaves the ellipsis alone. The smallest size is
  // still set from the loop above.
  while (!cut.empty() && TextWidth(cr, cut + ellipsis) > width) {
    const size_t comma = cut.rfind(',');
    cut.resize(comma == std::string::npos ? 0 : comma);
  }
  Text(cr, cut.empty() ? "\u2026" : cut + ellipsis, x, y, Align::kLeft);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb colour, double width)
{
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

std::string DbLabel(double db)
{
  char text[16];
  // Only positive values get a sign: +6, 0, -6. %g leaves out trailing zeros.
  std::snprintf(text, sizeof text, db > 0.0 ? "+%g" : "%g", db);
  return text;
}

bool ChannelsDiffer(const MeasuredResponse& response)
{
  // A response with one channel, or none, has nothing to compare; beyond two channels only the
  // first two count.
  if (response.gainDb.size() < 2) return false;
  for (size_t k = 0; k < response.frequencies.size(); ++k)
    if (std::fabs(response.gainDb[0][k] - response.gainDb[1][k]) > kSameCurveDb) return true;
  return false;
}

void DrawGrid(cairo_t* cr, const Frame& f)
{
  // Lines at 1..9 of every decade; labels at 2 and 5 and the decades themselves.
  for (double decade = 10.0; decade <= kHighHz; decade *= 10.0)
    for (int m = 1; m <= 9; ++m) {
      const double hz = decade * m;
      // The first decade starts at 10 Hz and the last reaches 90 kHz, so both are trimmed here to
      // 20 Hz and 20 kHz.
      if (hz < kLowHz || hz > kHighHz) continue;
      const bool major = m == 1 || m == 2 || m == 5;
      // cairo's whole coordinates lie between pixels. The half moves a one-pixel line onto a
      // pixel's centre; without it the line would smear over two columns.
      const double x = std::round(f.X(hz)) + 0.5;
      Line(cr, x, f.y0, x, f.y1, major ? kMajorGrid : kMinorGrid, 1.0);
    }
  // The axis limits are whole multiples of the step and the steps are whole numbers, so the sum
  // reaches 0 dB exactly and the == 0.0 tests below hold.
  for (double db = f.axis.low; db <= f.axis.high + 1e-9; db += f.axis.step) {
    const double y = std::round(f.Y(db)) + 0.5;
    Line(cr, f.x0, y, f.x1, y, db == 0.0 ? kZeroLine : kMajorGrid, db == 0.0 ? 1.5 : 1.0);
  }
}

void DrawLabels(cairo_t* cr, const Frame& f, const PlotText& text)
{
  SetColour(cr, kText);
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13.0);
  for (double decade = 10.0; decade <= kHighHz; decade *= 10.0)
    for (int m : {1, 2, 5}) {
      const double hz = decade * m;
      if (hz < kLowHz || hz > kHighHz) continue;
      Text(cr, FrequencyLabel(hz), f.X(hz), f.y1 + 20.0, Align::kCentre);
    }
  // Runs through the same values as the grid loop, so each label meets its line; the 4.5 pixels
  // lower the baseline to centre the digits on it.
  for (double db = f.axis.low; db <= f.axis.high + 1e-9; db += f.axis.step)
    Text(cr, DbLabel(db), f.x0 - 8.0, f.Y(db) + 4.5, Align::kRight);

  cairo_set_font_size(cr, 14.0);
  Text(cr, "Frequency (Hz)", (f.x0 + f.x1) / 2.0, f.y1 + 46.0, Align::kCentre);
  // The origin moves to the label's place before the turn, so the text rotates about its own
  // middle and reads upwards. Without the restore the titles below would be turned as well.
  cairo_save(cr);
  cairo_translate(cr, 22.0, (f.y0 + f.y1) / 2.0);
  cairo_rotate(cr, -std::numbers::pi / 2.0);
  Text(cr, "Gain (dB)", 0.0, 0.0, Align::kCentre);
  cairo_restore(cr);

  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 17.0);
  Text(cr, text.title, f.x0, 28.0, Align::kLeft);
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13.0);
  // Right-aligned on the title's baseline; nothing here shortens either text, so the two must fit
  // the width together.
  Text(cr, text.details, f.x1, 28.0, Align::kRight);
  FittedText(cr, text.settings, f.x0, 52.0, f.x1 - f.x0);
}

void DrawCurves(cairo_t* cr, const Frame& f, const MeasuredResponse& response)
{
  const bool both = ChannelsDiffer(response);
  // The save and restore limit the clip to the curves, and with it the round line join.
  cairo_save(cr);
  cairo_rectangle(cr, f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0);
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Channels that match are drawn once, in the first colour and without a legend. A response with
  // no channels draws nothing.
  const size_t nCurves = both ? 2 : std::min<size_t>(1, response.gainDb.size());
  for (size_t c = 0; c < nCurves; ++c) {
    SetColour(cr, kCurves[c]);
    cairo_set_line_width(cr, 2.25);
    for (size_t k = 0; k < response.frequencies.size(); ++k) {
      // Values below the axis are drawn at its edge, so the curve stays one line.
      const double db = std::clamp(response.gainDb[c][k], f.axis.low - 1.0, f.axis.high + 1.0);
      const double x = f.X(response.frequencies[k]);
      if (k == 0)
        cairo_move_to(cr, x, f.Y(db));
      else
        cairo_line_to(cr, x, f.Y(db));
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  if (both) {
    cairo_set_font_size(cr, 13.0);
    const char* names[2] = {"left", "right"};
    // The legend sits in the upper right corner of the plot, one row per channel 18 pixels apart,
    // each with a short line in its curve's colour.
    for (size_t c = 0; c < 2; ++c) {
      const double y = f.y0 + 18.0 + 18.0 * static_cast<double>(c);
      Line(cr, f.x1 - 90.0, y - 4.0, f.x1 - 66.0, y - 4.0, kCurves[c], 2.25);
      SetColour(cr, kText);
      Text(cr, names[c], f.x1 - 60.0, y, Align::kLeft);
    }
  }
}

} // namespace

// Starts the range at 0 dB, so an empty response gives -12 to +12 in steps of 3.
DbAxis ChooseDbAxis(const MeasuredResponse& response)
{
  double lowest = 0.0, highest = 0.0;
  for (const std::vector<double>& curve : response.gainDb)
    for (double db : curve) {
      lowest = std::min(lowest, std::max(db, kFloorDb));
      highest = std::max(highest, std::min(db, kCeilingDb));
    }
  // Whole steps around the curve, at least +-12 dB, with no more than about sixteen lines.
  DbAxis axis;
  // Takes the finest step that fits. For values from -40 to +5 dB, step 3 gives -42 to +12, which
  // is 18 steps and too many; step 6 gives the same limits in 9 and is kept. Step 12 fits even the
  // widest range, -60 to +48, in 9 steps.
  for (double step : {3.0, 6.0, 12.0}) {
    axis.step = step;
    axis.low = std::min(-12.0, std::floor(lowest / step) * step);
    axis.high = std::max(12.0, std::ceil(highest / step) * step);
    if ((axis.high - axis.low) / step <= 16.0) break;
  }
  return axis;
}

std::string FrequencyLabel(double hz)
{
  char text[16];
  if (hz >= 1000.0)
    std::snprintf(text, sizeof text, "%gk", hz / 1000.0);
  else
    std::snprintf(text, sizeof text, "%g", hz);
  return text;
}

void WriteResponsePlot(const std::string& path, const MeasuredResponse& response, const PlotText& text)
{
  std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface(
    cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPlotWidth, kPlotHeight));
  // cairo reports a failed creation through the status of the surface it returns, not through a
  // null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw HostError("cairo cannot make the plot image");
  std::unique_ptr<cairo_t, CairoDeleter> context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  SetColour(cr, kBackground);
  cairo_paint(cr);

  const Frame frame{kMarginLeft, kMarginTop, kPlotWidth - kMarginRight, kPlotHeight - kMarginBottom,
                    ChooseDbAxis(response)};
  DrawGrid(cr, frame);
  DrawCurves(cr, frame, response);
  SetColour(cr, kFrame);
  cairo_set_line_width(cr, 1.0);
  // Inset by half a pixel for the same sharpness as the grid lines; drawn after the curves, so it
  // covers their ends.
  cairo_rectangle(cr, frame.x0 + 0.5, frame.y0 + 0.5, frame.x1 - frame.x0 - 1.0, frame.y1 - frame.y0 - 1.0);
  cairo_stroke(cr);
  DrawLabels(cr, frame, text);

  cairo_surface_flush(surface.get());
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
  // The context goes before its surface, and both before the reset below, which requires that no
  // cairo objects remain alive. The write's status is kept aside so that this cleanup also runs
  // when the write failed.
  context.reset();
  surface.reset();
  // The font caches live until process exit otherwise, which leak checkers report.
  cairo_debug_reset_static_data();
  // Comes after cairo's reset, because cairo's font caches hold fontconfig objects.
  FcFini();
  if (status != CAIRO_STATUS_SUCCESS)
    throw HostError("cannot write the plot " + path + ": " + cairo_status_to_string(status));
}
