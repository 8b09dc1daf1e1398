#pragma once
// UTF-16 texts of the format's fixed-size fields, for comparisons in tests.

#include <string>

#include "platform/vst3sdk/interfaces/FTypes.h"

namespace vst3test {

inline std::u16string Text16(const Steinberg::char16* text)
{
  return text ? std::u16string(text) : std::u16string();
}

// ASCII text as UTF-16, terminated, in a String128.
inline void ToString128(const char* text, Steinberg::String128 out)
{
  int n = 0;
  for (; text[n] && n < 127; ++n) out[n] = static_cast<Steinberg::char16>(text[n]);
  out[n] = 0;
}

} // namespace vst3test
