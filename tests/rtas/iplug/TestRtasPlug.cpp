/*
 * Implements the plug-in these tests run on and the factory through which a process obtains it. A
 * test chooses the kind with SetNextInstanceKind before making a process, and the choice stays in
 * force until it is changed. Live instances are counted so that a leak can be noticed.
 */
#include "tests/rtas/iplug/TestRtasPlug.h"

#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/rtas/IPlugProcess.h"

int TestRtasPlug::sLive = 0;

TestRtasPlug::TestRtasPlug(bool withEditor)
  : IPlugRTAS(IPlugInstanceInfo{}, kNumParams, "1-1 2-2", 1, "Test", "", "Maker", 0x10000, MakeFourCC("TEST"),
              MakeFourCC("MAKR"), 0, false, false, false, 0)
{
  GetParam(kGain)->InitDouble("Gain", 0.0, -12.0, 12.0, 0.01, "%");
  GetParam(kSwitch)->InitBool("Switch", false);
  GetParam(kFreq)->InitDouble("Freq", 1000.0, 20.0, 20000.0, 0.01, "%", "", 2.0);
  if (withEditor) AttachGraphics(new RecordingGraphics(this, 805, 198, 25));
  ++sLive;
}

TestRtasPlug::~TestRtasPlug() { --sLive; }

void TestRtasPlug::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  blockSizes.push_back(nFrames);
  // Both channels are processed whatever the host connects, so the caller must supply two valid
  // buffers each way.
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < nFrames; ++i) outputs[c][i] = 2.0 * inputs[c][i];
}

namespace {
InstanceKind gNextKind = InstanceKind::kPlug;
}

void SetNextInstanceKind(InstanceKind kind) { gNextKind = kind; }

IPlugRTAS* CreatePluginInstance()
{
  switch (gNextKind) {
    case InstanceKind::kPlug: return new TestRtasPlug(false);
    case InstanceKind::kPlugWithEditor: return new TestRtasPlug(true);
    case InstanceKind::kNone: return nullptr;
  }
  return nullptr;
}
