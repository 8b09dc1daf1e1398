#pragma once
// The fixture of the end-to-end tests: a scratch folder, the built tool and deliverables,
// and helpers to make input files and read results.

#include <sndfile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/orvek-host/HostProcess.h"
#include "tools/orvek-host/AudioFile.h"
#include "tools/orvek-host/TestSignal.h"

enum class Format { kVst3, kVst2 };

class HostTest : public ::testing::Test {
protected:
  // orvek-host with the plug-in of that format and the given arguments.
  ProcessResult Host(Format format, const std::vector<std::string>& args);
  // orvek-host with exactly these arguments.
  ProcessResult HostRaw(const std::vector<std::string>& args);

  // Writes a signal file into the scratch folder and returns its path.
  std::string WriteSignal(const std::string& name, const SignalRecipe& recipe, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  std::string WriteText(const std::string& name, const std::string& text);

  static std::string Vst3Bundle() { return RequiredEnv("ORVEK_VST3_BUNDLE"); }
  static std::string Vst2Module() { return RequiredEnv("ORVEK_VST2_MODULE"); }
  static std::string FixtureDir() { return RequiredEnv("ORVEK_HOST_FIXTURES"); }

  ScratchFolder scratch;
};

// Width and height from a PNG's header; 0 x 0 when the file is not a PNG.
struct PngSize {
  unsigned width = 0;
  unsigned height = 0;
};
PngSize ReadPngSize(const std::string& path);

std::vector<uint8_t> FileBytes(const std::string& path);

// Amplitude of the sine of that frequency in samples [begin, end), by correlation.
double ToneAmplitude(const std::vector<double>& samples, size_t begin, size_t end, double frequency, double sampleRate);
