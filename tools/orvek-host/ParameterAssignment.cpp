/*
 * Turns a setting typed by the user into a parameter and a checked value. ParseAssignment splits
 * the text, FindParameter picks the matching ParameterInfo, and CheckValue tests the value against
 * that parameter's range, steps and display texts. The plug-in itself is not called; the
 * ParameterInfo is all the checks go by. FormatNumber depends on ParseNumber, since it reads each
 * candidate text back to see whether it still gives the same number.
 */
#include "tools/orvek-host/ParameterAssignment.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/orvek-host/HostError.h"

namespace {

std::string Trim(const std::string& text)
{
  const size_t first = text.find_first_not_of(" \t");
  // Blank text comes back empty, which ParseAssignment then reports as a missing name or value.
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool SameText(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for a negative char, which bytes above 127 can
           // be.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string KnownNames(const std::vector<ParameterInfo>& params)
{
  std::string names;
  for (const ParameterInfo& p : params) {
    if (!names.empty()) names += ", ";
    names += "\"" + p.name + "\"";
  }
  return names;
}

std::string KnownValues(const ParameterInfo& param)
{
  std::string values;
  for (const std::string& text : param.valueTexts) {
    if (!values.empty()) values += ", ";
    values += text;
  }
  return values;
}

} // namespace

bool ParseNumber(const std::string& text, double& number)
{
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes a leading '-' but no '+', so "+6" is read from the 6 on.
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return false;
  const std::from_chars_result result = std::from_chars(begin, end, number);
  // "6 dB" fails because reading stops before the end, and "inf" and "nan" fail because from_chars
  // accepts them but they are not finite.
  return result.ec == std::errc() && result.ptr == end && std::isfinite(number);
}

std::string FormatNumber(double value)
{
  // Plain decimals, as few as give the number back; exponents only for what they cannot hold.
  char text[64];
  double back = 0.0;
  // For 0.25 the tries are "0", "0.2" and "0.25"; the third reads back equal and is returned. A
  // number too long for the buffer is cut short, does not read back equal and ends up below.
  for (int decimals = 0; decimals <= 12; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (ParseNumber(text, back) && back == value) return text;
  }
  // Seventeen significant digits identify any double; 1e-15, which is all zeros at twelve
  // decimals, gets here.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

ParameterAssignment ParseAssignment(const std::string& text)
{
  // The first '=' splits, so a value may contain more of them: "A=B=C" sets A to "B=C".
  const size_t equals = text.find('=');
  if (equals == std::string::npos)
    throw UsageError("\"" + text + "\" is not a parameter setting; write NAME=VALUE, such as \"LF Gain=6\"");
  ParameterAssignment assignment{Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
  if (assignment.name.empty()) throw UsageError("\"" + text + "\" names no parameter");
  if (assignment.value.empty()) throw UsageError("\"" + text + "\" gives no value");
  return assignment;
}

const ParameterInfo& FindParameter(const std::vector<ParameterInfo>& params, const std::string& name)
{
  // A lone "#" has no number after it and is looked up as a name.
  if (name.size() > 1 && name[0] == '#') {
    const std::string id = name.substr(1);
    for (const ParameterInfo& p : params)
      if (SameText(p.idText, id)) return p;
    throw HostError("the plug-in has no parameter with the number " + id);
  }
  const ParameterInfo* found = nullptr;
  for (const ParameterInfo& p : params) {
    if (!SameText(p.name, name)) continue;
    const bool hostManaged = p.isHostBypass || p.isProgramChange;
    // The first match stands, unless it is host-managed and this one is not. A host-managed
    // parameter is still returned when nothing else has the name.
    if (!found || (!hostManaged && (found->isHostBypass || found->isProgramChange))) found = &p;
  }
  if (!found) throw HostError("the plug-in has no parameter \"" + name + "\"; it has " + KnownNames(params));
  return *found;
}

CheckedValue CheckValue(const ParameterInfo& param, const std::string& value)
{
  CheckedValue checked;
  // Numbers are tried first, so a display text that reads as a number is judged by range and step,
  // not as a text.
  if (ParseNumber(value, checked.number)) {
    checked.isNumber = true;
    checked.text = value;
    if (!param.rangeKnown) return checked;
    // The two ends may come in either order.
    const double lo = std::min(param.minValue, param.maxValue);
    const double hi = std::max(param.minValue, param.maxValue);
    // Allows for rounding at the ends: a range of -12 to 12 gets a slack of 2.4e-8.
    const double slack = 1e-9 * std::max(1.0, hi - lo);
    if (checked.number < lo - slack || checked.number > hi + slack)
      throw HostError(param.name + ": " + value + " is out of range; it takes " + FormatNumber(lo) + " to " +
                      FormatNumber(hi));
    // An empty range would divide by zero below.
    if (param.stepCount > 0 && hi > lo) {
      // With a range of 0 to 1 and stepCount 2, 0.5 gives step 1 and passes, while 0.3 gives 0.6
      // and is refused.
      const double step = (checked.number - lo) / (hi - lo) * param.stepCount;
      if (std::fabs(step - std::nearbyint(step)) > 1e-9) {
        std::string message = param.name + ": " + value + " is not one of its " +
                              std::to_string(param.stepCount + 1) + " values";
        if (!param.valueTexts.empty()) message += " (" + KnownValues(param) + ")";
        throw HostError(message);
      }
    }
    return checked;
  }
  for (const std::string& text : param.valueTexts)
    if (SameText(text, value)) {
      checked.text = text;
      return checked;
    }
  if (!param.valueTexts.empty())
    throw HostError(param.name + ": \"" + value + "\" is not one of its values (" + KnownValues(param) + ")");
  // Text for a stepped parameter without display texts, or for one of unknown range, cannot be
  // judged here and is passed on unchanged.
  if (param.stepCount == 0 && param.rangeKnown)
    throw HostError(param.name + ": \"" + value + "\" is not a number; it takes " + FormatNumber(param.minValue) +
                    " to " + FormatNumber(param.maxValue));
  checked.text = value;
  return checked;
}
