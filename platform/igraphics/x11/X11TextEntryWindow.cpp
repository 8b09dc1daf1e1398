/*
 * Shows a text entry field in its own X window and feeds keys and presses back into it. The field
 * holds the text, caret and selection; the box keeps no copy, so each edit goes to the field first
 * and Draw then reads everything back. Draw composes the picture in a pixmap and copies it to the
 * window in one step. Create makes the window, pixmap and GC before the first Draw, and the
 * connection and the field have to outlive the box, which holds references to both.
 */
#include <cstdlib>
#include <new>
#include <string_view>

#include "platform/igraphics/ITextEntryField.h"
// X11 last: its macros clash with project names.
#include "platform/igraphics/x11/X11TextEntryWindow.h"
#include "platform/igraphics/x11/X11Connection.h"
#include "platform/igraphics/x11/X11FieldFont.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {
constexpr int kPadding = 2;  // between the border and the text
}  // namespace

X11TextEntryWindow::X11TextEntryWindow(X11Connection& connection, ITextEntryField& field,
                                       const X11SurfacePainter& painter, Visual* visual, Colormap colormap)
  : mConnection(connection), mDisplay(connection.GetDisplay()), mField(field), mPainter(painter), mVisual(visual),
    mColormap(colormap)
{
}

// The depth must be the parent's: the window inherits its depth from the parent, the pixmap takes
// this one, and XCopyArea needs both to match.
std::unique_ptr<X11TextEntryWindow> X11TextEntryWindow::Create(X11Connection& connection, Window parent, int depth,
                                                               Visual* visual, Colormap colormap,
                                                               const X11SurfacePainter& painter,
                                                               ITextEntryField& field)
{
  std::unique_ptr<X11TextEntryWindow> box;
  try {
    box.reset(new X11TextEntryWindow(connection, field, painter, visual, colormap));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  Display* display = connection.GetDisplay();
  const IRECT& rect = field.GetRECT();
  box->mWidth = field.CreatedWidth();
  box->mHeight = field.CreatedHeight();
  box->mFont = connection.FieldFont(DefaultScreen(display));

  XSetWindowAttributes attributes{};
  // With no background the server does not clear exposed areas first, which would flicker before
  // Draw's copy arrives.
  attributes.background_pixmap = None;
  attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | FocusChangeMask;
  attributes.cursor = connection.ArrowCursor();
  // Xlib hands out window, pixmap and GC ids before the server has accepted them, so a nonzero id
  // proves nothing; the trap tells whether creation worked.
  X11Connection::ErrorTrap trap(connection);
  box->mWindow = XCreateWindow(display, parent, rect.L, rect.T, static_cast<unsigned>(box->mWidth),
                               static_cast<unsigned>(box->mHeight), 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWBackPixmap | CWEventMask | CWCursor, &attributes);
  box->mBuffer = XCreatePixmap(display, box->mWindow, static_cast<unsigned>(box->mWidth),
                               static_cast<unsigned>(box->mHeight), static_cast<unsigned>(depth));
  box->mGC = XCreateGC(display, box->mBuffer, 0, nullptr);
  if (trap.Failed()) return nullptr;  // the destructor frees what was made
  // The window is not mapped yet, so this fills the pixmap but shows nothing; the Expose event
  // that follows mapping is the cue to draw again.
  box->Draw();
  XMapRaised(display, box->mWindow);
  // Only a viewable window can take the focus; an error here (a parent not shown by the
  // host) is caught by the connection and leaves the focus where it was.
  XSetInputFocus(display, box->mWindow, RevertToParent, CurrentTime);
  connection.Flush();
  return box;
}

X11TextEntryWindow::~X11TextEntryWindow()
{
  // Handles still at zero are skipped, so a box that was given up halfway through Create can be
  // destroyed too.
  if (mGC) XFreeGC(mDisplay, mGC);
  if (mBuffer) XFreePixmap(mDisplay, mBuffer);
  if (mWindow) XDestroyWindow(mDisplay, mWindow);
  mConnection.Flush();
}

// Nothing about scrolling is stored; the offset is worked out anew from the caret. In a box 100
// wide, text of 40 starts at 2, 30 or 58 for near, centre and far. Text of 150 ignores the
// alignment: with the caret 50 into it the start stays at 2, with the caret at 120 it becomes -23,
// which puts the caret at 97, inside the right padding.
int X11TextEntryWindow::TextLeft() const
{
  if (!mFont) return kPadding;
  const std::string& text = mField.GetString();
  const int inner = mWidth - 2 * kPadding;
  const int width = mFont->Advance(text);
  if (width <= inner) {
    switch (mField.GetTextStyle().mAlign) {
    case IText::kAlignNear: return kPadding;
    case IText::kAlignFar: return mWidth - kPadding - width;
    case IText::kAlignCenter: break;
    }
    return (mWidth - width) / 2;
  }
  const int caret = mFont->Advance(std::string_view(text).substr(0, static_cast<std::size_t>(mField.Caret())));
  const int left = kPadding;
  return left + caret > mWidth - kPadding - 1 ? mWidth - kPadding - 1 - caret : left;
}

void X11TextEntryWindow::FillRect(int x, int y, int w, int h, LICE_pixel color)
{
  // X takes sizes as unsigned, so a negative one would turn into a huge rectangle.
  if (w <= 0 || h <= 0) return;
  XSetForeground(mDisplay, mGC, mPainter.PixelValue(color));
  XFillRectangle(mDisplay, mBuffer, mGC, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

void X11TextEntryWindow::Draw()
{
  if (!mWindow || !mBuffer) return;
  const IText& style = mField.GetTextStyle();
  const LICE_pixel background = style.mTextEntryBGColor.ToPixel();
  const LICE_pixel foreground = style.mTextEntryFGColor.ToPixel();
  FillRect(0, 0, mWidth, mHeight, background);

  if (mFont) {
    const std::string_view text = mField.GetString();
    const auto start = static_cast<std::size_t>(mField.SelectionStart());
    const auto end = static_cast<std::size_t>(mField.SelectionEnd());
    const int left = TextLeft();
    // Centres the font's full line height, not the letters at hand, so the baseline stays put
    // while typing. Height 20, ascent 12 and descent 3 give 14, and the line covers 2 to 17.
    const int baseline = (mHeight + mFont->Ascent() - mFont->Descent()) / 2;
    // Both edges are measured from the start of the text, and the three pieces below are drawn at
    // left, selLeft and selRight. Without a selection the middle piece is empty and the outer two
    // make up the whole text.
    const int selLeft = left + mFont->Advance(text.substr(0, start));
    const int selRight = left + mFont->Advance(text.substr(0, end));
    const X11TextTarget target{mBuffer, mVisual, mColormap, mGC};
    if (end > start) FillRect(selLeft, 1, selRight - selLeft, mHeight - 2, kSelectionColor);
    mFont->Draw(target, left, baseline, text.substr(0, start), foreground, mPainter.PixelValue(foreground));
    mFont->Draw(target, selLeft, baseline, text.substr(start, end - start), kSelectedTextColor,
                mPainter.PixelValue(kSelectedTextColor));
    mFont->Draw(target, selRight, baseline, text.substr(end), foreground, mPainter.PixelValue(foreground));
    // A selection takes the caret's place, so the caret is drawn just when nothing is selected and
    // the field has the focus.
    if (end == start && mField.HasFocus()) {
      const int caretX = left + mFont->Advance(text.substr(0, static_cast<std::size_t>(mField.Caret())));
      FillRect(caretX, baseline - mFont->Ascent(), 1, mFont->Ascent() + mFont->Descent(), foreground);
    }
  }

  // The border last, over any text that runs past the box.
  XSetForeground(mDisplay, mGC, mPainter.PixelValue(kBorderColor));
  // XDrawRectangle covers one pixel more than the given width and height, hence the minus one to
  // keep the right and bottom edges inside.
  XDrawRectangle(mDisplay, mBuffer, mGC, 0, 0, static_cast<unsigned>(mWidth - 1), static_cast<unsigned>(mHeight - 1));
  XCopyArea(mDisplay, mBuffer, mWindow, mGC, 0, 0, static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight), 0,
            0);
  mConnection.Flush();
}

void X11TextEntryWindow::HandleKey(XKeyEvent& event)
{
  char typed[16] = {};
  KeySym keysym = NoSymbol;
  // The count has to be used, as XLookupString does not terminate the text.
  const int count = XLookupString(&event, typed, sizeof typed - 1, &keysym, nullptr);
  const bool shift = (event.state & ShiftMask) != 0;
  const bool ctrl = (event.state & ControlMask) != 0;
  switch (keysym) {
  case XK_Return:
  case XK_KP_Enter: mField.TypeChar('\r'); break;
  case XK_BackSpace: mField.Backspace(); break;
  case XK_Delete:
  case XK_KP_Delete: mField.Delete(); break;
  case XK_Left:
  case XK_KP_Left: mField.MoveCaret(-1, shift); break;
  case XK_Right:
  case XK_KP_Right: mField.MoveCaret(1, shift); break;
  case XK_Home:
  case XK_KP_Home: mField.MoveCaretHome(shift); break;
  case XK_End:
  case XK_KP_End: mField.MoveCaretEnd(shift); break;
  case XK_Escape:
  case XK_Tab: break;
  default:
    if (ctrl) {
      // Control turns the typed character into a control code, so the test is on the keysym; both
      // cases are listed for Shift and Caps Lock. Other Control combinations type nothing.
      if (keysym == XK_a || keysym == XK_A) mField.SelectAll();
      break;
    }
    // Printable ASCII only: the field's text is shown as UTF-8.
    for (int i = 0; i < count; ++i) {
      // Latin-1 letters above 0x7F fail this test whether char is signed (they are negative) or
      // unsigned (they are too large).
      const char c = typed[i];
      if (c >= 0x20 && c < 0x7F) mField.TypeChar(c);
    }
    break;
  }
  Draw();
}

void X11TextEntryWindow::HandlePress(int x)
{
  if (!mFont) return;
  const std::string_view text = mField.GetString();
  // Taken before the caret moves, because the offset of a long text depends on the caret and the
  // press refers to what is on screen now.
  const int left = TextLeft();
  int best = 0;
  int bestDistance = std::abs(left - x);
  // Tries each boundary after the one at index 0. With left 2, characters 7 wide and x 12, the
  // distances are 10, 3 and 4, so the caret goes to index 1. On a tie the earlier boundary stays.
  for (std::size_t i = 1; i <= text.size(); ++i) {
    const int distance = std::abs(left + mFont->Advance(text.substr(0, i)) - x);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  // MoveCaret takes a step relative to the caret, so going home first turns the index into a
  // position.
  mField.MoveCaretHome();
  mField.MoveCaret(best);
  Draw();
}
