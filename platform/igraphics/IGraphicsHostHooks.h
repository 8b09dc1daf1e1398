#pragma once
// Ways for a format layer to see presses before the controls do. The graphics object asks
// these, for presses on a control bound to a parameter, before it begins a change gesture.

#include "platform/igraphics/IGraphicsStructs.h"

class IGraphicsHostHooks {
public:
  virtual ~IGraphicsHostHooks() = default;

  // A right-button press: true when the host was asked to show its context menu for the
  // parameter; the press then goes no further.
  virtual bool OnParamContextMenu(int /*paramIdx*/, int /*x*/, int /*y*/) { return false; }
  // Any press, offered with the modifier keys: true when the host took it; the press then
  // goes no further.
  virtual bool OfferPressToHost(int /*paramIdx*/, const IMouseMod& /*mod*/) { return false; }
};
