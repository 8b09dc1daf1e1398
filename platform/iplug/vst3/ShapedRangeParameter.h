#pragma once
// A host range parameter that converts like the plug-in's own parameter: with its display
// shape, so the host's default, conversions and texts agree with the editor and the state.

#include "platform/iplug/IParam.h"
#include "platform/vst3sdk/framework/RangeParameter.h"

class ShapedRangeParameter : public Steinberg::Vst::RangeParameter {
public:
  ShapedRangeParameter(const IParam& param, Steinberg::Vst::ParamID id, Steinberg::int32 flags,
                       Steinberg::Vst::UnitID unitId);

  void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::String128 string) const override;
  bool fromString(const Steinberg::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

private:
  const IParam& mParam;
};
