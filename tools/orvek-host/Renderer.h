#pragma once
// Renders a whole file through a plug-in instance in blocks of the chosen size.

#include "tools/orvek-host/AudioFile.h"
#include "tools/orvek-host/PluginHost.h"
#include "tools/orvek-host/ProgressBar.h"

// Starts the instance for the input's rate and channels, processes every frame and stops it.
// The result has the input's length, rate and format. Throws HostError (also on an interrupt).
AudioData Render(PluginInstance& instance, const AudioData& input, int blockSize, SampleSize sampleSize,
                 ProgressBar& progress);
