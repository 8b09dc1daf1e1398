#pragma once
// An Orvek editor opened with the X11 window system inside a parent window of a test host,
// on the program's Xvfb server. Input goes in as X events; Pump() has the editor handle
// them through Idle() as a VST2 host's effEditIdle would.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Orvek.h"
#include "platform/igraphics/IGraphicsWin.h"
#include "platform/igraphics/x11/IGraphicsX11.h"
#include "tests/support/EditorPicture.h"
#include "tests/support/PngFile.h"
#include "tests/support/XvfbServer.h"
// X11 last: its macros clash with project names.
#include "tests/support/X11TestHost.h"

// What the host heard from the editor.
struct HostCall {
  enum Kind { kBegin, kValue, kEnd };
  Kind kind;
  int paramIdx;
  double value;
};

class RecordingOrvek : public Orvek {
public:
  RecordingOrvek() : Orvek(IPlugInstanceInfo{}) {}
  void BeginInformHostOfParamChange(int paramIdx) override { calls.push_back({HostCall::kBegin, paramIdx, 0.0}); }
  void InformHostOfParamChange(int paramIdx, double value) override
  {
    calls.push_back({HostCall::kValue, paramIdx, value});
  }
  void EndInformHostOfParamChange(int paramIdx) override { calls.push_back({HostCall::kEnd, paramIdx, 0.0}); }

  std::vector<HostCall> TakeCalls()
  {
    std::vector<HostCall> taken;
    taken.swap(calls);
    return taken;
  }

  std::vector<HostCall> calls;
};

class X11EditorTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the editor of plug in the test's parent window.
  void OpenEditor();
  // Hands everything sent so far to the editor and runs one idle call that ticks.
  void Pump();
  // The editor's child windows (the text entry field's box, while one is open).
  std::vector<Window> FieldWindows() { return host->Children(editor); }
  void SaveShot(const LICE_IBitmap& shot, const std::string& name);

  std::unique_ptr<X11TestHost> host;
  Window parent = 0;
  std::unique_ptr<RecordingOrvek> plug;
  IGraphicsWin* gfx = nullptr;
  IGraphicsX11* x11 = nullptr;
  Window editor = 0;
  IGraphicsX11::Clock::time_point now;
};
