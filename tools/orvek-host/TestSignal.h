#pragma once
// Signals made at run time for demonstrations and tests: a steady sine, a logarithmic sweep,
// pink noise, and the demo that joins a sweep and noise.

#include <cstdint>
#include <string>

#include "tools/orvek-host/AudioFile.h"

struct SignalRecipe {
  enum class Kind { kSine, kSweep, kNoise, kDemo };
  Kind kind = Kind::kDemo;
  double seconds = 4.0;
  double sampleRate = 48000.0;
  int channels = 2;
  double frequency = 1000.0;  // the sine's
  double levelDb = -12.0;     // peak level of the sine and the sweep, rms of the noise
  uint32_t seed = 1;          // the noise's
};

// Fills AudioData (its format left for the caller). Throws HostError for a recipe it cannot make.
AudioData MakeSignal(const SignalRecipe& recipe);

// "sine", "sweep", "noise", "demo"; false for another name.
bool ParseSignalKind(const std::string& name, SignalRecipe::Kind& kind);
