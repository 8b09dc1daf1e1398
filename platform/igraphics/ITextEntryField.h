#pragma once
// The text entry field that a double click opens over a knob: the model of the small edit
// box, whatever window system shows it. The window system feeds it keys and shows its text;
// the graphics object opens it, reads it on the timer tick after Enter, and closes it.

#include <string>

#include "platform/igraphics/IGraphicsStructs.h"

class IControl;

class ITextEntryField {
public:
  // Half the size of the field around the control's centre.
  static constexpr int kHalfWidth = 18;
  static constexpr int kHalfHeight = 8;

  // Opens over control, showing text all selected, with the focus. numericOnly admits
  // only digits, "+", "-" and "." as typed characters.
  ITextEntryField(IControl* control, int paramIdx, const IRECT& controlRect, std::string text, const IText& textStyle,
                  bool numericOnly);

  // (cx - 18, cy - 8, cx + 18, cy + 8) around the control's centre, the centre computed in
  // 32-bit float and truncated.
  static IRECT RectFor(const IRECT& controlRect);

  // The field's rectangle, and the size the edit window is created with (one pixel more
  // each way, as the window includes its right and bottom edges).
  const IRECT& GetRECT() const { return mRECT; }
  int CreatedWidth() const { return mRECT.W() + 1; }
  int CreatedHeight() const { return mRECT.H() + 1; }

  IControl* GetControl() const { return mControl; }
  int ParamIdx() const { return mParamIdx; }
  const IText& GetTextStyle() const { return mTextStyle; }
  int MaxLength() const { return mTextStyle.mTextEntryLength; }
  bool IsNumericOnly() const { return mNumericOnly; }

  const std::string& GetString() const { return mText; }
  // Selection from SelectionStart() to SelectionEnd() (exclusive); the caret is at the end
  // the user moved last. Equal ends mean no selection.
  int SelectionStart() const { return mAnchor < mCaret ? mAnchor : mCaret; }
  int SelectionEnd() const { return mAnchor < mCaret ? mCaret : mAnchor; }
  int Caret() const { return mCaret; }
  bool HasFocus() const { return mHasFocus; }
  void SetFocus(bool focus) { mHasFocus = focus; }

  // A typed character: replaces the selection or goes in at the caret. Dropped (false) when
  // the filter refuses it or the text would exceed MaxLength(). '\b' is a backspace and
  // '\r' or '\n' is Enter.
  bool TypeChar(char c);
  // Removes the selection, or the character before (Backspace) or after (Delete) the caret.
  void Backspace();
  void Delete();
  // Caret movement; extend keeps the selection's other end where it is.
  void MoveCaret(int delta, bool extend = false);
  void MoveCaretHome(bool extend = false);
  void MoveCaretEnd(bool extend = false);
  void SelectAll();
  // Enter: the graphics object takes the text on its next timer tick.
  void Commit() { mCommitPending = true; }
  bool CommitPending() const { return mCommitPending; }

private:
  bool Accepts(char c) const;
  void ReplaceSelection(const std::string& with);
  void SetCaret(int pos, bool extend);

  IControl* mControl;
  int mParamIdx;
  IRECT mRECT;
  IText mTextStyle;
  bool mNumericOnly;
  std::string mText;
  int mAnchor = 0;
  int mCaret = 0;
  bool mHasFocus = true;
  bool mCommitPending = false;
};
