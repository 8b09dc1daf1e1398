#pragma once
// The instrumented test module OrvekProbe.vst3: the same module as Orvek.vst3, but each
// object counts what the framework calls on it, and one extra export reaches the editor's
// edit path. Shared by the module and the tests that load it.

#include <atomic>

#include "platform/vst3sdk/interfaces/FUnknown.h"

struct OrvekProbeCounters {
  static constexpr int kMaxParams = 16;
  std::atomic<int> constructed{0};
  std::atomic<int> destroyed{0};
  std::atomic<int> resets{0};
  std::atomic<int> processBlocks{0};
  std::atomic<int> applyCalls{0};
  std::atomic<int> applied[kMaxParams] = {};
};

// Counters of every object of the module since it was loaded or last cleared.
using OrvekProbeGetCountersProc = OrvekProbeCounters* (*)();
using OrvekProbeClearCountersProc = void (*)();
// A user's edit of one parameter in the editor: gesture begin, value, gesture end.
using OrvekProbeEditProc = bool (*)(Steinberg::FUnknown* plug, int paramIdx, double normalizedValue);

inline constexpr const char* kOrvekProbeGetCounters = "OrvekProbeGetCounters";
inline constexpr const char* kOrvekProbeClearCounters = "OrvekProbeClearCounters";
inline constexpr const char* kOrvekProbeEdit = "OrvekProbeEdit";
