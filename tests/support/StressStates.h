#pragma once
// Parameter states the per-format stress tests load while other threads work.

#include <vector>

namespace StressStates {
// Parameters below this index belong to the automation and editor threads, the others only
// to the state thread, which can therefore tell a lost or torn load.
constexpr int kSharedParams = 8;

inline const std::vector<double> kStates[] = {
  {100, 10000, 3, 300, -3, 1500, 1, 6, 2000, 0.5, -6, 9000, -3, 0, 1, 0},
  {300, 5000, -6, 100, 6, 500, 3, -6, 5000, 3.5, 6, 2000, 6, 0, 0, 1},
  {20, 20000, 0, 200, 0, 1000, 2, 0, 1000, 2, 0, 8000, 0, 0, 0, 0},
};
// The state written last, while audio still runs; the state read afterwards must equal it.
inline const std::vector<double> kLastState = {50, 15000, 1, 250, -1, 900, 0.7, 2, 3000, 1.5, -2, 10000, -1, 0, 1, 1};
} // namespace StressStates
