#pragma once
// Orvek's editor under test: the plug-in reads its images from this test program's own
// embedded resources, and a derived class logs what the editor hands to the plug-in base.

#include <gtest/gtest.h>

#include <vector>

#include "core/Orvek.h"
#include "platform/igraphics/IGraphicsWin.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/resources/ModuleHandle.h"
#include "tests/igraphics/TestPlug.h"

class RecordingOrvek : public Orvek {
public:
  RecordingOrvek() : Orvek(IPlugInstanceInfo{}) {}

  void SetParameterFromGUI(int paramIdx, double normalizedValue) override
  {
    calls.push_back({PlugCall::kSet, paramIdx, normalizedValue});
    Orvek::SetParameterFromGUI(paramIdx, normalizedValue);
  }
  void BeginInformHostOfParamChange(int paramIdx) override { calls.push_back({PlugCall::kBegin, paramIdx, 0.0}); }
  void EndInformHostOfParamChange(int paramIdx) override { calls.push_back({PlugCall::kEnd, paramIdx, 0.0}); }

  IGraphicsWin& Gfx() { return dynamic_cast<IGraphicsWin&>(*GetGUI()); }
  // Control 1 + n is the n-th of the sixteen (0 is the background).
  IControl& Control(int n) { return *GetGUI()->GetControl(1 + n); }

  std::vector<PlugCall> TakeCalls()
  {
    std::vector<PlugCall> taken;
    taken.swap(calls);
    return taken;
  }

  std::vector<PlugCall> calls;
};

class OrvekEditorTest : public ::testing::Test {
protected:
  // What a binding does when its module is loaded.
  void SetUp() override { SetPluginModuleHandle(const_cast<void*>(CurrentModuleHandle())); }
};

// The sixteen controls in attach order (after the background).
enum EOrvekControl {
  kCtlLPFreq, kCtlHPFreq, kCtlLFGain, kCtlLFFreq, kCtlLMFGain, kCtlLMFQ, kCtlLMFFreq, kCtlHMFGain,
  kCtlHMFQ, kCtlHMFFreq, kCtlHFGain, kCtlHFFreq, kCtlOutput, kCtlBypass, kCtlFace, kCtlSpecial,
};

// A point inside a control.
inline int CentreX(const IControl& c) { return (c.GetRECT().L + c.GetRECT().R) / 2; }
inline int CentreY(const IControl& c) { return (c.GetRECT().T + c.GetRECT().B) / 2; }
