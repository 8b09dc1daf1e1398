#pragma once
// A small plug-in on the RTAS base for the layer's tests: a continuous, a switch and a second
// continuous parameter; it doubles its input and records what the framework asked of it.

#include <vector>

#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/rtas/IPlugRTAS.h"

class TestRtasPlug : public IPlugRTAS {
public:
  enum { kGain = 0, kSwitch, kFreq, kNumParams };

  explicit TestRtasPlug(bool withEditor);
  ~TestRtasPlug() override;

  void ResetForSampleRate() override { ++resets; }
  void ApplyParameterChange(int paramIdx) override { applied.push_back(paramIdx); }
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override;

  int resets = 0;
  std::vector<int> applied;
  std::vector<int> blockSizes;
  static int sLive;
};

// A headless graphics object that remembers the window calls the format layer makes.
class RecordingGraphics : public IGraphics {
public:
  using IGraphics::IGraphics;
  bool OpenWindow(void* parent) override
  {
    lastParent = parent;
    open = parent != nullptr;
    return open;
  }
  void CloseWindow() override
  {
    ++closes;
    open = false;
  }
  bool WindowIsOpen() const override { return open; }

  void* lastParent = nullptr;
  bool open = false;
  int closes = 0;
};

// What CreatePluginInstance makes in these tests.
enum class InstanceKind { kPlug, kPlugWithEditor, kNone };
void SetNextInstanceKind(InstanceKind kind);
