#pragma once
// A progress bar on standard error for long work. In the automatic mode it appears only when
// the work has already taken kShowAfterSeconds and standard error is a terminal; forced on, it
// draws from the start, as one line per tenth when the output is not a terminal.

#include <functional>
#include <string>

class ProgressBar {
public:
  enum class Mode { kAuto, kAlways, kNever };
  static constexpr double kShowAfterSeconds = 2.0;
  static constexpr int kWidth = 32;

  struct Sink {
    std::function<void(const std::string&)> write;
    std::function<double()> seconds;  // a monotonic clock
    bool isTerminal = false;
  };

  // The sink of the process: standard error and the steady clock.
  static Sink StandardError();

  ProgressBar(std::string label, double total, Mode mode, Sink sink);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar();

  // done counts in the same unit as total (frames, steps).
  void Update(double done);
  // Draws the full bar, if the bar is showing, and ends its line.
  void Finish();

  bool IsShowing() const { return mShowing; }

private:
  void Draw(double fraction);

  std::string mLabel;
  double mTotal;
  Mode mMode;
  Sink mSink;
  double mStart;
  bool mShowing = false;
  bool mFinished = false;
  int mLastDrawn = -1;  // per mille on a terminal, tenths otherwise
};
