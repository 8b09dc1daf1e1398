#pragma once
// The editor's picture as a fresh, headless Orvek of this test program draws it, to compare
// screenshots of an editor window with.

#include <memory>
#include <vector>

#include "platform/lice/LICE_MemBitmap.h"

class IPlugBase;

// The controls' centres on the editor.
struct EditorSpot {
  int x;
  int y;
};
constexpr EditorSpot kHPFreqKnob{72, 139};
constexpr EditorSpot kLPFreqKnob{120, 57};
constexpr EditorSpot kLMFFreqKnob{343, 142};
constexpr EditorSpot kOutputKnob{651, 50};
constexpr EditorSpot kBypassSwitch{51, 44};
constexpr EditorSpot kFaceSwitch{690, 145};
constexpr EditorSpot kBackgroundSpot{400, 10};

constexpr int kEditorW = 805;
constexpr int kEditorH = 198;

// Has Orvek load its images from this test program's embedded resources.
void UseThisProgramsResources();
// Pixels whose colour differs by more than tolerance in any channel (alpha aside).
int CountDifferentPixels(const LICE_IBitmap& a, const LICE_IBitmap& b, int tolerance = 0);
std::unique_ptr<LICE_MemBitmap> CopyOf(const LICE_IBitmap& bitmap);
// The drawing surface of a fresh, headless Orvek whose parameters hold plug's values.
std::unique_ptr<LICE_MemBitmap> RenderOffscreen(const IPlugBase& plug);
// The same with the parameters set from normalised values, one per parameter in order.
std::unique_ptr<LICE_MemBitmap> RenderOffscreen(const std::vector<double>& normalized);
