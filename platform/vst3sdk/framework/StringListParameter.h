#pragma once
// A stepped parameter whose steps are named: entry i stands for the normalised value
// i / stepCount.

#include <string>
#include <vector>

#include "platform/vst3sdk/framework/Parameter.h"

namespace Steinberg::Vst {

class StringListParameter : public Parameter {
public:
  StringListParameter(const char* title, ParamID id, const char* units = nullptr,
                      int32 flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList, UnitID unitId = kRootUnitId,
                      const char* shortTitle = nullptr);

  // Adds one entry; the step count becomes the number of entries less one.
  void appendString(const char* text);
  int32 getEntryCount() const { return static_cast<int32>(entries.size()); }

  void toString(ParamValue valueNormalized, String128 string) const override;
  bool fromString(const TChar* string, ParamValue& valueNormalized) const override;

private:
  std::vector<std::u16string> entries;
};

} // namespace Steinberg::Vst
