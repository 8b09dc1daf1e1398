/*
 * Edits a short text through an anchor and a caret, whose span is the selection. Typing, Backspace
 * and Delete all end in ReplaceSelection, which leaves the caret behind the new text with nothing
 * selected. Caret moves go through SetCaret, which clamps them. Enter only raises a flag and
 * leaves the text as it is.
 */
#include "platform/igraphics/ITextEntryField.h"

#include <utility>

ITextEntryField::ITextEntryField(IControl* control, int paramIdx, const IRECT& controlRect, std::string text,
                                 const IText& textStyle, bool numericOnly)
  : mControl(control), mParamIdx(paramIdx), mRECT(RectFor(controlRect)), mTextStyle(textStyle),
    mNumericOnly(numericOnly), mText(std::move(text))
{
  SelectAll();
}

IRECT ITextEntryField::RectFor(const IRECT& controlRect)
{
  // A centre at 50.5 truncates to 50, so the field runs from 32 to 68.
  const int cx = static_cast<int>(controlRect.MW());
  const int cy = static_cast<int>(controlRect.MH());
  return {cx - kHalfWidth, cy - kHalfHeight, cx + kHalfWidth, cy + kHalfHeight};
}

bool ITextEntryField::Accepts(char c) const
{
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and refused as
  // control characters.
  if (!mNumericOnly) return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool ITextEntryField::TypeChar(char c)
{
  if (c == '\b') {
    Backspace();
    return true;
  }
  if (c == '\r' || c == '\n') {
    Commit();
    return true;
  }
  if (!Accepts(c)) return false;
  // The length after the replacement: 7 characters with 3 selected give 5, so a full field can
  // still be typed over.
  const int length = static_cast<int>(mText.size()) - (SelectionEnd() - SelectionStart()) + 1;
  if (length > MaxLength()) return false;
  ReplaceSelection(std::string(1, c));
  return true;
}

void ITextEntryField::ReplaceSelection(const std::string& with)
{
  const int start = SelectionStart();
  mText.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(SelectionEnd() - start), with);
  mAnchor = mCaret = start + static_cast<int>(with.size());
}

void ITextEntryField::Backspace()
{
  // Without a selection, the character before the caret is made one, then removed; at position 0
  // nothing happens.
  if (SelectionStart() == SelectionEnd()) {
    if (mCaret == 0) return;
    mAnchor = mCaret - 1;
  }
  ReplaceSelection({});
}

void ITextEntryField::Delete()
{
  if (SelectionStart() == SelectionEnd()) {
    if (mCaret >= static_cast<int>(mText.size())) return;
    mAnchor = mCaret + 1;
  }
  ReplaceSelection({});
}

void ITextEntryField::SetCaret(int pos, bool extend)
{
  const int size = static_cast<int>(mText.size());
  // Keeps both ends within the text, as std::string::replace throws for a start past the end.
  mCaret = pos < 0 ? 0 : (pos > size ? size : pos);
  if (!extend) mAnchor = mCaret;
}

void ITextEntryField::MoveCaret(int delta, bool extend)
{
  // Without extend, an arrow collapses the selection onto its side first.
  if (!extend && SelectionStart() != SelectionEnd()) {
    SetCaret(delta < 0 ? SelectionStart() : SelectionEnd(), false);
    return;
  }
  SetCaret(mCaret + delta, extend);
}

void ITextEntryField::MoveCaretHome(bool extend) { SetCaret(0, extend); }

void ITextEntryField::MoveCaretEnd(bool extend) { SetCaret(static_cast<int>(mText.size()), extend); }

void ITextEntryField::SelectAll()
{
  mAnchor = 0;
  mCaret = static_cast<int>(mText.size());
}
