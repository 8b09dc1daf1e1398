/*
 * Builds an IGraphicsWin with a background and three controls, attaches it to a TestPlug and keeps
 * raw pointers to the pieces for tests to drive and inspect. Members are destroyed in reverse
 * order, so the images must stay declared above the plug-in.
 */
#pragma once
// A test plug-in with a small editor on synthetic strips:
//   background 200 x 100, opaque grey
//   "Gain" knob (10, 10, 30, 30), 33 frames    "Toggle" switch (50, 10, 60, 30), 2 frames
//   "Freq" knob (100, 40, 120, 60), 33 frames

#include <memory>

#include "platform/igraphics/IGraphicsWin.h"
#include "platform/igraphics/IKnobMultiControl.h"
#include "platform/igraphics/ISwitchControl.h"
#include "tests/igraphics/TestBitmaps.h"
#include "tests/igraphics/TestPlug.h"

// Differs from every strip frame, whose green is 200, so a pixel tells background from control.
constexpr LICE_pixel kTestBackground = LICE_RGBA(90, 90, 90, 255);

struct TestEditor {
  static constexpr int kW = 200;
  static constexpr int kH = 100;

  // The images outlive the plug-in, as the bitmap cache's do.
  std::unique_ptr<LICE_MemBitmap> bgImage = MakeSolid(kW, kH, kTestBackground);
  std::unique_ptr<LICE_MemBitmap> knobImage = MakeTestStrip(20, 20, 33);
  std::unique_ptr<LICE_MemBitmap> switchImage = MakeTestStrip(10, 20, 2);
  TestPlug plug;
  IGraphicsWin* gfx = nullptr;
  IKnobMultiControl* gain = nullptr;
  ISwitchControl* toggle = nullptr;
  IKnobMultiControl* freq = nullptr;

  TestEditor()
  {
    auto graphics = std::make_unique<IGraphicsWin>(&plug, kW, kH, 0);
    // The height passed is the whole strip: 33 frames of 20 rows here, 2 frames of 20 rows (40)
    // for the switch.
    const IBitmap knob(knobImage.get(), 20, 20 * 33, 33);
    const IBitmap sw(switchImage.get(), 10, 40, 2);
    graphics->AttachBackground(IBitmap(bgImage.get(), kW, kH, 1));
    auto g = std::make_unique<IKnobMultiControl>(&plug, 10, 10, TestPlug::kGain, knob);
    auto t = std::make_unique<ISwitchControl>(&plug, 50, 10, TestPlug::kToggle, sw);
    auto f = std::make_unique<IKnobMultiControl>(&plug, 100, 40, TestPlug::kFreq, knob);
    // The pointers must be taken before the moves below, which leave g, t and f null.
    gain = g.get();
    toggle = t.get();
    freq = f.get();
    graphics->AttachControl(std::move(g));
    graphics->AttachControl(std::move(t));
    graphics->AttachControl(std::move(f));
    gfx = graphics.get();
    plug.AttachGraphics(graphics.release());
    // Empties the log so that a test sees only the calls it causes itself.
    plug.TakeCalls();
  }
};
