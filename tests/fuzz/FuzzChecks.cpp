/*
 * Walks the parameters, or the output of one processed block, and aborts at the first bad value
 * after printing its index.
 */
#include "tests/fuzz/FuzzChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/iplug/IPlugBase.h"

namespace FuzzChecks {
void ParametersInRange(const IPlugBase& plug)
{
  for (int i = 0; i < plug.NParams(); ++i) {
    const IParam* p = plug.GetParam(i);
    const double v = p->Value();
    // NaN compares false with both limits, so it needs the isfinite test.
    if (!std::isfinite(v) || v < p->Min() || v > p->Max()) {
      std::fprintf(stderr, "parameter %d out of range: %g\n", i, v);
      std::abort();
    }
  }
}

void AudioIsFinite(IPlugBase& plug)
{
  constexpr int kFrames = 600;
  std::vector<double> in(kFrames), out0(kFrames), out1(kFrames);
  // Flips sign every frame, the fastest alternation a sampled signal can have; both inputs read
  // this one buffer.
  for (int i = 0; i < kFrames; ++i) in[static_cast<size_t>(i)] = (i % 2 ? 0.9 : -0.9);
  const double* ins[] = {in.data(), in.data()};
  double* outs[] = {out0.data(), out1.data()};
  plug.ProcessHostBlock(ins, 2, outs, 2, kFrames);
  for (int i = 0; i < kFrames; ++i)
    if (!std::isfinite(out0[static_cast<size_t>(i)]) || !std::isfinite(out1[static_cast<size_t>(i)])) {
      std::fprintf(stderr, "non-finite audio at frame %d\n", i);
      std::abort();
    }
}
} // namespace FuzzChecks
