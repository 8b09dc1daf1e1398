/*
 * Shows how far a long job has come, taking its output, clock and terminal check from a Sink.
 * Update turns the work done into a fraction and decides whether the bar may appear, and Draw
 * writes only when the number it tracks has changed. Finish closes the bar for good, while
 * destruction of a showing bar without it counts as an error.
 */
#include "tools/orvek-host/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

ProgressBar::Sink ProgressBar::StandardError()
{
  Sink sink;
  sink.write = [](const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  };
  sink.seconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  sink.isTerminal = isatty(STDERR_FILENO) == 1;
  return sink;
}

// mStart reads the clock through mSink, because sink has been moved from by then; mSink must
// therefore stay declared before mStart.
ProgressBar::ProgressBar(std::string label, double total, Mode mode, Sink sink)
  : mLabel(std::move(label)), mTotal(total), mMode(mode), mSink(std::move(sink)), mStart(mSink.seconds())
{
  if (mMode == Mode::kAlways) {
    mShowing = true;
    Draw(0.0);
  }
}

ProgressBar::~ProgressBar()
{
  // An error mid-way: end the bar's line so the message starts on its own.
  if (mShowing && !mFinished && mSink.isTerminal) mSink.write("\n");
}

void ProgressBar::Update(double done)
{
  if (mMode == Mode::kNever || mFinished) return;
  // A total of zero counts as complete instead of dividing by zero.
  const double fraction = mTotal > 0.0 ? std::clamp(done / mTotal, 0.0, 1.0) : 1.0;
  if (!mShowing) {
    if (mMode != Mode::kAuto || !mSink.isTerminal || mSink.seconds() - mStart < kShowAfterSeconds) return;
    mShowing = true;
  }
  Draw(fraction);
}

void ProgressBar::Finish()
{
  if (mFinished) return;
  if (mShowing) {
    // Writes nothing if the full bar is already drawn, so only the line end follows.
    Draw(1.0);
    if (mSink.isTerminal) mSink.write("\n");
  }
  mFinished = true;
}

void ProgressBar::Draw(double fraction)
{
  if (!mSink.isTerminal) {
    // A fraction of 0.57 prints as 50%, and nothing more is written until 0.6.
    const int tenth = static_cast<int>(std::floor(fraction * 10.0));
    if (tenth == mLastDrawn) return;
    mLastDrawn = tenth;
    mSink.write(mLabel + ": " + std::to_string(tenth * 10) + "%\n");
    return;
  }
  // A fraction of 0.4567 gives 456, shown as 45% with 14 of the 32 cells filled.
  const int perMille = static_cast<int>(std::floor(fraction * 1000.0));
  if (perMille == mLastDrawn) return;
  mLastDrawn = perMille;
  const int filled = static_cast<int>(std::floor(fraction * kWidth));
  // The carriage return overwrites the previous bar. Label and bar keep their width and the
  // elapsed time does not shrink, so no old characters remain.
  std::string bar = "\r" + mLabel + " [";
  bar.append(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), '.');
  char tail[64];
  const double elapsed = mSink.seconds() - mStart;
  std::snprintf(tail, sizeof tail, "] %3d%%  %.1f s", perMille / 10, elapsed);
  bar += tail;
  mSink.write(bar);
}
