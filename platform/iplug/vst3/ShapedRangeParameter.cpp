/*
 * Gives the host a parameter whose conversions are all delegated to the plug-in's IParam. toPlain
 * and toNormalized are the two basic steps; toString and fromString are built on them, so text and
 * value follow the same curve. The IParam is held by reference and must outlive this object.
 */
#include "platform/iplug/vst3/ShapedRangeParameter.h"

#include <algorithm>
#include <cmath>

#include "platform/vst3sdk/framework/ParameterText.h"
#include "platform/vst3sdk/framework/UString.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

ShapedRangeParameter::ShapedRangeParameter(const IParam& param, ParamID id, int32 flags, UnitID unitId)
  : RangeParameter(param.GetNameForHost(), id, param.GetLabelForHost(), param.Min(), param.Max(), param.Default(), 0,
                   flags, unitId)
  , mParam(param)
{
  // Virtual calls made while the base is constructed cannot reach the overrides below, so the
  // default is set again here with the parameter's own shape.
  info.defaultNormalizedValue = mParam.GetNormalized(mParam.Default());
  valueNormalized = info.defaultNormalizedValue;
  setPrecision(mParam.Precision());
}

ParamValue ShapedRangeParameter::toPlain(ParamValue value) const
{
  // NaN needs its own test because std::clamp would hand it through. Infinities are clamped to 0
  // or 1.
  if (std::isnan(value)) return mParam.Min();
  return mParam.GetNonNormalized(std::clamp(value, 0.0, 1.0));
}

ParamValue ShapedRangeParameter::toNormalized(ParamValue plain) const
{
  if (std::isnan(plain)) return 0.0;
  return mParam.GetNormalized(plain);
}

void ShapedRangeParameter::toString(ParamValue value, String128 string) const
{
  // The text is made from the plain value, so a NaN shows as the minimum.
  UString::FromUTF8(mParam.GetDisplayForHost(toPlain(value), false, false).c_str(), string, 128);
}

bool ShapedRangeParameter::fromString(const TChar* string, ParamValue& value) const
{
  double plain = 0.0;
  // Text that is not a number leaves value untouched.
  if (!ParameterText::ParseNumber(string, plain)) return false;
  value = toNormalized(plain);
  return true;
}
