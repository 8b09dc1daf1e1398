#pragma once
// Small value types of the editor layer: rectangles, mouse state, colours, text settings
// and the blend with which a control draws.

#include <algorithm>

#include "platform/lice/LICE_Pixel.h"

// Rectangle in editor pixels; right and bottom are exclusive.
struct IRECT {
  int L = 0;
  int T = 0;
  int R = 0;
  int B = 0;

  constexpr IRECT() = default;
  constexpr IRECT(int l, int t, int r, int b) : L(l), T(t), R(r), B(b) {}

  constexpr int W() const { return R - L; }
  constexpr int H() const { return B - T; }
  // Centre, in 32-bit float: the text entry field is placed from these.
  constexpr float MW() const { return 0.5f * static_cast<float>(L + R); }
  constexpr float MH() const { return 0.5f * static_cast<float>(T + B); }
  constexpr bool Empty() const { return R <= L || B <= T; }

  constexpr bool Contains(int x, int y) const { return !Empty() && x >= L && x < R && y >= T && y < B; }
  constexpr bool Intersects(const IRECT& o) const
  {
    return !Empty() && !o.Empty() && L < o.R && o.L < R && T < o.B && o.T < B;
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  constexpr IRECT Union(const IRECT& o) const
  {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(L, o.L), std::min(T, o.T), std::max(R, o.R), std::max(B, o.B)};
  }
  constexpr IRECT Intersect(const IRECT& o) const
  {
    if (!Intersects(o)) return {};
    return {std::max(L, o.L), std::max(T, o.T), std::min(R, o.R), std::min(B, o.B)};
  }
  constexpr LICE_Rect ToLice() const { return {L, T, R, B}; }

  friend constexpr bool operator==(const IRECT&, const IRECT&) = default;
};

// Buttons and modifier keys at the time of a mouse event.
struct IMouseMod {
  bool L = false;  // left button
  bool R = false;  // right button
  bool S = false;  // Shift
  bool C = false;  // Ctrl
  bool A = false;  // Alt
};

struct IColor {
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;

  constexpr LICE_pixel ToPixel() const
  {
    return LICE_RGBA(static_cast<unsigned>(R), static_cast<unsigned>(G), static_cast<unsigned>(B),
                     static_cast<unsigned>(A));
  }
  friend constexpr bool operator==(const IColor&, const IColor&) = default;
};

// How a control's text is shown; only the text entry field uses it.
struct IText {
  enum EStyle { kStyleNormal, kStyleBold, kStyleItalic };
  enum EAlign { kAlignNear, kAlignCenter, kAlignFar };
  static constexpr int kDefaultTextEntryLength = 12;

  const char* mFont = "Verdana";
  int mSize = 12;
  EStyle mStyle = kStyleNormal;
  EAlign mAlign = kAlignCenter;
  IColor mColor{255, 0, 0, 0};
  IColor mTextEntryBGColor{255, 255, 255, 255};
  IColor mTextEntryFGColor{255, 0, 0, 0};
  int mTextEntryLength = kDefaultTextEntryLength;
};

// The copy a control draws with: its own pixels' alpha laid over what lies beneath, or a
// plain copy that replaces it; at a weight in [0, 1].
struct IChannelBlend {
  enum EBlendMethod { kBlendAlpha, kBlendCopy };

  EBlendMethod mMethod = kBlendAlpha;
  float mWeight = 1.0f;

  constexpr IChannelBlend() = default;
  constexpr explicit IChannelBlend(EBlendMethod method, float weight = 1.0f) : mMethod(method), mWeight(weight) {}
};

enum EDirection { kVertical, kHorizontal };
