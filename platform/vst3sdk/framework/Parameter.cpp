/*
 * Implements the basic parameter, whose plain value equals the normalised one when continuous and
 * is a step number when stepped. Text conversion goes through the virtual toPlain and
 * toNormalized, so a subclass that changes the mapping changes its texts too.
 */
#include "platform/vst3sdk/framework/Parameter.h"

#include <algorithm>
#include <cmath>

#include "platform/vst3sdk/framework/ParameterText.h"
#include "platform/vst3sdk/framework/UString.h"

namespace Steinberg::Vst {

Parameter::Parameter() : info{} {}

Parameter::Parameter(const char* title, ParamID id, const char* units, ParamValue defaultNormalized, int32 stepCount,
                     int32 flags, UnitID unitId, const char* shortTitle)
  : info{}
{
  info.id = id;
  UString::FromUTF8(title, info.title, 128);
  UString::FromUTF8(shortTitle, info.shortTitle, 128);
  UString::FromUTF8(units, info.units, 128);
  info.stepCount = std::max(stepCount, 0);
  info.defaultNormalizedValue = std::clamp(defaultNormalized, 0.0, 1.0);
  info.unitId = unitId;
  info.flags = flags;
  valueNormalized = info.defaultNormalizedValue;
}

Parameter::~Parameter() = default;

bool Parameter::setNormalized(ParamValue value)
{
  // std::clamp would let NaN through, since every comparison with it is false.
  if (std::isnan(value)) return false;
  valueNormalized = std::clamp(value, 0.0, 1.0);
  return true;
}

ParamValue Parameter::toPlain(ParamValue value) const
{
  if (info.stepCount == 0) return value;
  const double steps = static_cast<double>(info.stepCount);
  // Splits [0, 1] into stepCount + 1 equal parts. With 4 steps, 0.5 gives floor(2.5) = 2; 1.0
  // gives 5, which min brings back to 4.
  return std::min(steps, std::floor(std::clamp(value, 0.0, 1.0) * (steps + 1.0)));
}

ParamValue Parameter::toNormalized(ParamValue plain) const
{
  if (info.stepCount == 0) return plain;
  return std::clamp(plain / static_cast<double>(info.stepCount), 0.0, 1.0);
}

void Parameter::toString(ParamValue value, String128 string) const
{
  ParameterText::FormatNumber(toPlain(value), info.stepCount == 0 ? precision : 0, string);
}

bool Parameter::fromString(const TChar* string, ParamValue& value) const
{
  double plain = 0.0;
  if (!ParameterText::ParseNumber(string, plain)) return false;
  // A continuous toNormalized returns its input unlimited, so "1.7" needs this clamp to become
  // 1.0.
  value = std::clamp(toNormalized(plain), 0.0, 1.0);
  return true;
}

} // namespace Steinberg::Vst
