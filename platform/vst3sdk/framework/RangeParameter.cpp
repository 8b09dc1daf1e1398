/*
 * Maps between a plain range and [0, 1], rounding to steps when stepCount is above 0. The
 * constructor and fromString both use toNormalized, so defaults and typed values outside the range
 * are limited to its ends.
 */
#include "platform/vst3sdk/framework/RangeParameter.h"

#include <algorithm>
#include <cmath>

#include "platform/vst3sdk/framework/ParameterText.h"

namespace Steinberg::Vst {

RangeParameter::RangeParameter(const char* title, ParamID id, const char* units, ParamValue minValue,
                               ParamValue maxValue, ParamValue defaultPlain, int32 stepCount, int32 flags,
                               UnitID unitId, const char* shortTitle)
  : Parameter(title, id, units, 0.0, stepCount, flags, unitId, shortTitle), minPlain(minValue), maxPlain(maxValue)
{
  // The base constructor got 0.0 because the bounds were not set yet; now the plain default can be
  // converted. The qualified name picks this class's mapping without virtual dispatch.
  info.defaultNormalizedValue = RangeParameter::toNormalized(defaultPlain);
  valueNormalized = info.defaultNormalizedValue;
}

ParamValue RangeParameter::toPlain(ParamValue value) const
{
  const double n = std::clamp(value, 0.0, 1.0);
  if (info.stepCount == 0) return minPlain + (maxPlain - minPlain) * n;
  const double steps = static_cast<double>(info.stepCount);
  // For 10..20 with 5 steps, 0.5 gives floor(3.0) = 3, so 10 + 3 * 10 / 5 = 16.
  return minPlain + std::min(steps, std::floor(n * (steps + 1.0))) * (maxPlain - minPlain) / steps;
}

ParamValue RangeParameter::toNormalized(ParamValue plain) const
{
  // An empty or reversed range maps to 0, which also avoids dividing by zero.
  if (!(maxPlain > minPlain)) return 0.0;
  const double n = std::clamp((plain - minPlain) / (maxPlain - minPlain), 0.0, 1.0);
  if (info.stepCount == 0) return n;
  const double steps = static_cast<double>(info.stepCount);
  return std::round(n * steps) / steps;
}

void RangeParameter::toString(ParamValue value, String128 string) const
{
  ParameterText::FormatNumber(toPlain(value), info.stepCount == 0 ? precision : 0, string);
}

bool RangeParameter::fromString(const TChar* string, ParamValue& value) const
{
  double plain = 0.0;
  if (!ParameterText::ParseNumber(string, plain)) return false;
  value = toNormalized(plain);
  return true;
}

} // namespace Steinberg::Vst
