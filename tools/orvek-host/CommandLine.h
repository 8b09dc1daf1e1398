#pragma once
// The command line of orvek-host.

#include <optional>
#include <string>
#include <vector>

#include "tools/orvek-host/PluginHost.h"
#include "tools/orvek-host/ProgressBar.h"
#include "tools/orvek-host/ResponseMeasurement.h"

struct HostOptions {
  bool help = false;
  bool list = false;
  bool vst2 = false;
  std::string pluginPath;  // empty: look in the standard folders
  std::string inputPath;
  std::string outputPath;
  bool floatOutput = false;
  int blockSize = 512;
  SampleSize sampleSize = SampleSize::k32;
  std::vector<std::string> settings;  // "NAME=VALUE", in order
  std::string loadStatePath;
  std::string saveStatePath;
  std::string plotPath;
  MeasureMethod plotMethod = MeasureMethod::kImpulse;
  std::optional<double> sampleRate;  // for the plot when there is no input
  std::string editorPath;
  ProgressBar::Mode progress = ProgressBar::Mode::kAuto;
};

constexpr int kMinBlockSize = 1;
constexpr int kMaxBlockSize = 65536;
constexpr double kDefaultPlotRate = 48000.0;

// Throws UsageError for anything it cannot take.
HostOptions ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();
