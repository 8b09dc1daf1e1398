/*
 * Builds the plug-in's window from two tables: one lists the image strips, the other the controls,
 * each with its position, its parameter and the strip it is drawn from. BuildEditor loads each
 * strip, attaches the background, creates a knob or a switch per row and hands the graphics object
 * to the plug-in base. The constructor has defined the parameters by then.
 */
#include "core/Orvek.h"

#include <memory>

#include "platform/igraphics/IGraphicsWin.h"
#include "platform/igraphics/IKnobMultiControl.h"
#include "platform/igraphics/ISwitchControl.h"
#include "platform/iplug/IPlugModule.h"

namespace {

constexpr int kEditorWidth = 805;
constexpr int kEditorHeight = 198;
constexpr int kKnobFrames = 33;
constexpr int kSwitchFrames = 2;
constexpr double kKnobGearing = 4.0;

// The control strips, in the order the editor loads them.
enum EStrip { kBlackKnob, kBlueKnob, kGreenKnob, kRedKnob, kWhiteKnob, kBypassSwitch, kAltSwitch, kPhaseSwitch, kNumStrips };

struct StripDef {
  int resourceID;
  const char* path;
  int frames;
};

// Rows stand in EStrip order, because BuildEditor picks the loaded bitmaps by EStrip; a row out of
// place would give controls the wrong picture.
constexpr StripDef kStrips[kNumStrips] = {
  {101, "resources/img/knob_black.png", kKnobFrames},
  {102, "resources/img/knob_blue.png", kKnobFrames},
  {103, "resources/img/knob_green.png", kKnobFrames},
  {104, "resources/img/knob_red.png", kKnobFrames},
  {105, "resources/img/knob_white.png", kKnobFrames},
  {107, "resources/img/bypass_switch.png", kSwitchFrames},
  {108, "resources/img/alt_switch.png", kSwitchFrames},
  {109, "resources/img/phase_switch.png", kSwitchFrames},
};

constexpr int kBackgroundID = 106;
constexpr const char* kBackgroundPath = "resources/img/eq_bg.png";

// Ties one parameter to one control. isKnob has to agree with isSwitch in the parameter table: the
// switches are Bypass, face and special, and the thirteen knobs cover the other parameters.
struct ControlDef {
  bool isKnob;
  int left;
  int top;
  EOrvekParam param;
  EStrip strip;
};

// In attach order; each rectangle is one frame of its strip at (left, top).
constexpr ControlDef kControls[] = {
  {true, 93, 30, kLPFreq, kWhiteKnob},
  {true, 45, 112, kHPFreq, kWhiteKnob},
  {true, 175, 30, kLFGain, kBlackKnob},
  {true, 130, 112, kLFFreq, kBlackKnob},
  {true, 293, 30, kLMFGain, kBlueKnob},
  {true, 230, 115, kLMFQ, kBlueKnob},
  {true, 316, 115, kLMFFreq, kBlueKnob},
  {true, 432, 30, kHMFGain, kGreenKnob},
  {true, 407, 115, kHMFQ, kGreenKnob},
  {true, 489, 115, kHMFFreq, kGreenKnob},
  {true, 533, 30, kHFGain, kRedKnob},
  {true, 577, 112, kHFFreq, kRedKnob},
  {true, 624, 23, kOutput, kWhiteKnob},
  {false, 33, 20, kBypass, kBypassSwitch},
  {false, 672, 121, kFace, kPhaseSwitch},
  {false, 733, 121, kSpecial, kAltSwitch},
};

}  // namespace

// Stage 3 of the constructor. Until the plug-in base owns the graphics object, the
// unique_ptr does, so an allocation failure anywhere here releases everything made so far.
void Orvek::BuildEditor()
{
  auto graphics = std::make_unique<IGraphicsWin>(this, kEditorWidth, kEditorHeight, 0);
  graphics->SetModuleHandle(GetPluginModuleHandle());

  // Each strip is loaded once and shared between controls: the white one serves LP Freq, HP Freq
  // and Output.
  IBitmap strips[kNumStrips];
  for (int i = 0; i < kNumStrips; ++i)
    strips[i] = graphics->LoadIBitmap(kStrips[i].resourceID, kStrips[i].path, kStrips[i].frames, false);

  graphics->AttachBackground(kBackgroundID, kBackgroundPath);

  for (const ControlDef& c : kControls) {
    const IBitmap& bitmap = strips[c.strip];
    if (c.isKnob)
      graphics->AttachControl(std::make_unique<IKnobMultiControl>(this, c.left, c.top, c.param, bitmap, kVertical, kKnobGearing));
    else
      graphics->AttachControl(std::make_unique<ISwitchControl>(this, c.left, c.top, c.param, bitmap));
  }

  // release() empties the unique_ptr so that the object has one owner; further controls have to be
  // attached before this line.
  AttachGraphics(graphics.release());
}
