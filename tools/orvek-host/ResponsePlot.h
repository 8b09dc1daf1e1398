#pragma once
// The response plot: a PNG with a log frequency axis from 20 Hz to 20 kHz, a dB axis, grid,
// axis labels and titles, drawn anti-aliased with cairo.

#include <string>
#include <vector>

#include "tools/orvek-host/ResponseMeasurement.h"

struct PlotText {
  std::string title;
  std::string details;   // format, sample rate, method: right of the title
  std::string settings;  // the line under the title, made smaller or cut to fit
};

struct DbAxis {
  double low = -12.0;
  double high = 12.0;
  double step = 3.0;
};

// At least -12 to +12 dB, widened in whole steps to hold every value from -60 dB up to
// +48 dB; steps of 3, 6 or 12 dB, whichever keeps the grid to sixteen lines or fewer.
DbAxis ChooseDbAxis(const MeasuredResponse& response);

// Texts of the frequency axis: 20, 50, 100, 200, 500, 1k, 2k, 5k, 10k, 20k.
std::string FrequencyLabel(double hz);

constexpr int kPlotWidth = 960;
constexpr int kPlotHeight = 540;

// Throws HostError when cairo cannot make or write the image.
void WriteResponsePlot(const std::string& path, const MeasuredResponse& response, const PlotText& text);
