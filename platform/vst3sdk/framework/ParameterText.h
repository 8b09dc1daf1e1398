#pragma once
// Number texts of host parameters.

#include "platform/vst3sdk/interfaces/FTypes.h"

namespace Steinberg::Vst::ParameterText {

// value with `precision` decimals ("%.*f").
void FormatNumber(double value, int32 precision, String128 string);
// A leading number, after optional blanks; whatever follows it (a unit) is ignored.
// False when there is none or it is not finite.
bool ParseNumber(const TChar* string, double& value);

} // namespace Steinberg::Vst::ParameterText
