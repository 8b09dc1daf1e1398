#pragma once
// The magnitude response of the plug-in's current settings, measured through the plug-in:
// either an impulse and the Fourier sums of what comes back, or a stepped sine sweep that
// plays one steady tone per frequency and compares the tone going out with the tone going in.

#include <functional>
#include <vector>

#include "tools/orvek-host/PluginHost.h"

enum class MeasureMethod { kImpulse, kSweep };

struct MeasuredResponse {
  double sampleRate = 48000.0;
  std::vector<double> frequencies;           // Hz, rising
  std::vector<std::vector<double>> gainDb;   // per channel, one value per frequency
};

struct MeasureOptions {
  MeasureMethod method = MeasureMethod::kImpulse;
  double sampleRate = 48000.0;
  int blockSize = 512;
  SampleSize sampleSize = SampleSize::k64;
  double lowHz = 20.0;
  double highHz = 20000.0;
  int points = 0;  // 0: the method's own default
};

// Log-spaced frequencies from low to high, both included.
std::vector<double> LogFrequencies(double lowHz, double highHz, int count);

// Starts the instance in stereo, lets its parameter glides settle on silence, measures and
// stops it. progress gets the fraction done. Throws HostError.
MeasuredResponse MeasureResponse(PluginInstance& instance, const MeasureOptions& options,
                                 const std::function<void(double)>& progress = {});
