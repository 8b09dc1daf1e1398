#include "platform/dsp/Filter.h"

namespace Dsp {

Filter::~Filter() = default;

Params Filter::getDefaultParams() const {
  Params params;
  for (int i = 0; i < getNumParams(); ++i) params[i] = getParamInfo(i).defaultValue;
  return params;
}

void Filter::setParam(int index, double value) {
  if (index < 0 || index >= getNumParams()) return;
  Params params = getParams();
  params[index] = value;
  setParams(params);
}

}  // namespace Dsp
