/*
 * Builds single-parameter access on the whole-set calls: setParam copies the current set, changes
 * one entry and passes it to setParams, so a derived class needs only one update path.
 */
#include "platform/dsp/Filter.h"

namespace Dsp {

Filter::~Filter() = default;

Params Filter::getDefaultParams() const {
  Params params;
  for (int i = 0; i < getNumParams(); ++i) params[i] = getParamInfo(i).defaultValue;
  return params;
}

double Filter::getParam(int index) const {
  if (index < 0 || index >= getNumParams()) return 0.0;
  return getParams()[index];
}

void Filter::setParam(int index, double value) {
  if (index < 0 || index >= getNumParams()) return;
  Params params = getParams();
  params[index] = value;
  setParams(params);
}

}  // namespace Dsp
