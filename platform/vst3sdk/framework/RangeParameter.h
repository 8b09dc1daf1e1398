/*
 * Declares a parameter that replaces the base class's conversions with ones based on its own
 * bounds. The bounds are fixed by the constructor as far as callers can see, though subclasses can
 * change them; doing so shifts the plain meaning of a normalised value already stored.
 */
#pragma once
// A parameter over a plain range [min, max], mapped linearly onto [0, 1]; stepped when
// stepCount is above 0.

#include "platform/vst3sdk/framework/Parameter.h"

namespace Steinberg::Vst {

class RangeParameter : public Parameter {
public:
  RangeParameter(const char* title, ParamID id, const char* units, ParamValue minPlain, ParamValue maxPlain,
                 ParamValue defaultPlain, int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate,
                 UnitID unitId = kRootUnitId, const char* shortTitle = nullptr);

  ParamValue getMin() const { return minPlain; }
  ParamValue getMax() const { return maxPlain; }

  void toString(ParamValue valueNormalized, String128 string) const override;
  bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
  ParamValue toPlain(ParamValue valueNormalized) const override;
  ParamValue toNormalized(ParamValue plainValue) const override;

protected:
  ParamValue minPlain;
  ParamValue maxPlain;
};

} // namespace Steinberg::Vst
