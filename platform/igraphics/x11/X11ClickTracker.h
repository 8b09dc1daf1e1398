#pragma once
// X reports every press alone; the editor wants the second press of a quick pair of left
// presses on one spot as a double click, as other window systems deliver it.

#include <cstdint>

class X11ClickTracker {
public:
  // The usual double-click interval, and how far (in pixels, each way) the second press
  // may land from the first.
  static constexpr std::uint32_t kIntervalMs = 400;
  static constexpr int kSlopPixels = 4;

  // A left press at server time timeMs: true when it completes a double click. The press
  // after a double click starts a new pair.
  bool LeftPress(std::uint32_t timeMs, int x, int y);
  // Any other press breaks a pair.
  void OtherPress() { mHavePress = false; }
  void Reset() { mHavePress = false; }

private:
  bool mHavePress = false;
  std::uint32_t mTime = 0;
  int mX = 0;
  int mY = 0;
};
