#pragma once
// A host parameter of an edit controller: its description and its normalised value. The
// plain form of a stepped parameter is its step number 0..stepCount.

#include "platform/vst3sdk/interfaces/IEditController.h"

namespace Steinberg::Vst {

class Parameter {
public:
  Parameter();
  Parameter(const char* title, ParamID id, const char* units = nullptr, ParamValue defaultNormalized = 0.0,
            int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate, UnitID unitId = kRootUnitId,
            const char* shortTitle = nullptr);
  virtual ~Parameter();
  Parameter(const Parameter&) = delete;
  Parameter& operator=(const Parameter&) = delete;

  const ParameterInfo& getInfo() const { return info; }
  ParameterInfo& getInfo() { return info; }
  void setUnitID(UnitID unitId) { info.unitId = unitId; }

  // Keeps a value limited to [0, 1]; false when it is not a number.
  virtual bool setNormalized(ParamValue valueNormalized);
  virtual ParamValue getNormalized() const { return valueNormalized; }

  virtual void toString(ParamValue valueNormalized, String128 string) const;
  // False when the text is not a value of this parameter.
  virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
  virtual ParamValue toPlain(ParamValue valueNormalized) const;
  virtual ParamValue toNormalized(ParamValue plainValue) const;

  int32 getPrecision() const { return precision; }
  void setPrecision(int32 digits) { precision = digits; }

protected:
  ParameterInfo info;
  ParamValue valueNormalized = 0.0;
  int32 precision = 4;
};

} // namespace Steinberg::Vst
