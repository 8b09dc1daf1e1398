#pragma once
// A design's parameter set: up to eight values, read in the design's own order.

namespace Dsp {

struct Params {
  static constexpr int MaxParams = 8;

  double value[MaxParams] = {};

  double& operator[](int index) { return value[index]; }
  const double& operator[](int index) const { return value[index]; }
};

struct ParamInfo {
  const char* name;
  double defaultValue;
};

}  // namespace Dsp
