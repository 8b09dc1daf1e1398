#pragma once
// A small plug-in for editor tests: a few parameters, and a log of everything the editor
// hands to the plug-in base (gestures and values), in order.

#include <string>
#include <vector>

#include "platform/iplug/IPlugBase.h"

struct PlugCall {
  enum Kind { kBegin, kSet, kEnd } kind;
  int paramIdx;
  double value;  // normalised value of a kSet

  friend bool operator==(const PlugCall&, const PlugCall&) = default;
};

class TestPlug : public IPlugBase {
public:
  enum { kGain, kToggle, kFreq, kNumTestParams };

  TestPlug() : IPlugBase(kNumTestParams, "2-2", 1, "Test", "", "Maker", 0x10000, 1, 2, 0, false, false, false, 0)
  {
    GetParam(kGain)->InitDouble("Gain", 0.0, -12.0, 12.0, 0.01, "%");
    GetParam(kToggle)->InitBool("Toggle", false);
    GetParam(kFreq)->InitDouble("Freq", 1000.0, 200.0, 2500.0, 0.01, "%");
  }

  void SetParameterFromGUI(int paramIdx, double normalizedValue) override
  {
    calls.push_back({PlugCall::kSet, paramIdx, normalizedValue});
    IPlugBase::SetParameterFromGUI(paramIdx, normalizedValue);
  }
  void BeginInformHostOfParamChange(int paramIdx) override { calls.push_back({PlugCall::kBegin, paramIdx, 0.0}); }
  void EndInformHostOfParamChange(int paramIdx) override { calls.push_back({PlugCall::kEnd, paramIdx, 0.0}); }

  std::vector<PlugCall> TakeCalls()
  {
    std::vector<PlugCall> taken;
    taken.swap(calls);
    return taken;
  }

  std::vector<PlugCall> calls;
};

inline PlugCall Begin(int idx) { return {PlugCall::kBegin, idx, 0.0}; }
inline PlugCall Set(int idx, double value) { return {PlugCall::kSet, idx, value}; }
inline PlugCall End(int idx) { return {PlugCall::kEnd, idx, 0.0}; }
