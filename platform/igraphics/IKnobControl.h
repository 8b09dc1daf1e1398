#pragma once
// A control turned by dragging: the value follows the mouse along one direction, slowed
// by the gearing.

#include "platform/igraphics/IControl.h"

class IKnobControl : public IControl {
public:
  static constexpr double kDefaultGearing = 4.0;
  // With Shift or Ctrl the drag is this many times finer.
  static constexpr double kFineGearingFactor = 10.0;
  static constexpr double kWheelStep = 0.01;
  static constexpr double kFineWheelStep = 0.001;

  IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, EDirection direction = kVertical,
               double gearing = kDefaultGearing);

  // Vertical: dY / (top - bottom) / gearing, so moving up raises the value; pushed.
  void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;
  // 0.01 per notch, 0.001 with Shift or Ctrl; pushed.
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;

  EDirection GetDirection() const { return mDirection; }
  double GetGearing() const { return mGearing; }

protected:
  EDirection mDirection;
  double mGearing;
};
