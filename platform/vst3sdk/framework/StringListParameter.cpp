/*
 * Converts between a normalised value and a name, using the position in the entry list as the
 * plain value. Appending a name also moves the step count, so the list has to be filled before
 * values are converted.
 */
#include "platform/vst3sdk/framework/StringListParameter.h"

#include <algorithm>

#include "platform/vst3sdk/framework/UString.h"

namespace Steinberg::Vst {

StringListParameter::StringListParameter(const char* title, ParamID id, const char* units, int32 flags,
                                         UnitID unitId, const char* shortTitle)
  : Parameter(title, id, units, 0.0, 0, flags, unitId, shortTitle)
{
}

void StringListParameter::appendString(const char* text)
{
  String128 wide{};
  UString::FromUTF8(text, wide, 128);
  entries.emplace_back(wide, static_cast<size_t>(UString::Length(wide, 128)));
  info.stepCount = static_cast<int32>(entries.size()) - 1;
}

void StringListParameter::toString(ParamValue value, String128 string) const
{
  // With a single entry stepCount is 0, so the scaling is skipped and entry 0 is shown for any
  // value.
  const double plain = info.stepCount > 0 ? toPlain(value) : 0.0;
  const auto index = static_cast<size_t>(std::max(plain, 0.0));
  if (index >= entries.size()) {
    string[0] = 0;
    return;
  }
  const std::u16string& entry = entries[index];
  const size_t n = std::min<size_t>(entry.size(), 127);
  std::copy_n(entry.begin(), n, string);
  string[n] = 0;
}

bool StringListParameter::fromString(const TChar* string, ParamValue& value) const
{
  if (!string) return false;
  const std::u16string text(string, static_cast<size_t>(UString::Length(string, 128)));
  // The match is exact, including case; among duplicates the first wins, and value stays untouched
  // when nothing matches.
  const auto it = std::find(entries.begin(), entries.end(), text);
  if (it == entries.end()) return false;
  value = toNormalized(static_cast<double>(it - entries.begin()));
  return true;
}

} // namespace Steinberg::Vst
