/*
 * Converts between numbers and host strings by way of 8-bit text.
 */
#include "platform/vst3sdk/framework/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/vst3sdk/framework/UString.h"

namespace Steinberg::Vst::ParameterText {

void FormatNumber(double value, int32 precision, String128 string)
{
  char text[128];
  std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(std::clamp(precision, 0, 16)), value);
  UString::FromUTF8(text, string, 128);
}

bool ParseNumber(const TChar* string, double& value)
{
  if (!string) return false;
  const std::string text = UString::ToUTF8(string, 128);
  const char* begin = text.c_str();
  char* end = nullptr;
  const double parsed = std::strtod(begin, &end);
  // "3.5 dB" gives 3.5; "dB" leaves end at begin and is refused, as are "inf" and an overflowing
  // "1e999". On failure value keeps its old content.
  if (end == begin || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

} // namespace Steinberg::Vst::ParameterText
