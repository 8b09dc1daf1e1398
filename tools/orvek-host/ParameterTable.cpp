/*
 * Prints the parameters as aligned columns in two passes over the list, the first to find the
 * widest cell of each variable column and the second to pad to those widths. The range and the
 * notes come last on the line, so their length needs no measuring.
 */
#include "tools/orvek-host/ParameterTable.h"

#include <algorithm>

#include "tools/orvek-host/ParameterAssignment.h"

namespace {

std::string RangeText(const ParameterInfo& p)
{
  if (!p.valueTexts.empty()) {
    std::string text;
    // The separator goes before each text but the first, as in "Off | On".
    for (const std::string& value : p.valueTexts) text += (text.empty() ? "" : " | ") + value;
    return text;
  }
  if (!p.rangeKnown) return "?";
  return FormatNumber(p.minValue) + " to " + FormatNumber(p.maxValue);
}

std::string Notes(const ParameterInfo& p)
{
  if (p.isHostBypass) return "the format's own bypass";
  if (p.isProgramChange) return "program change";
  return {};
}

} // namespace

void PrintParameterTable(std::FILE* out, const std::string& description, const std::vector<ParameterInfo>& params)
{
  // The minimum widths leave room for the headings.
  size_t idWidth = 2, nameWidth = 4, valueWidth = 5;
  for (const ParameterInfo& p : params) {
    // One more for the '#' put before the number when the row is printed.
    idWidth = std::max(idWidth, p.idText.size() + 1);
    nameWidth = std::max(nameWidth, p.name.size());
    // The display, a space and the units: "6.0" with "dB" takes 6. This must match how value is
    // put together below.
    valueWidth = std::max(valueWidth, p.display.size() + (p.units.empty() ? 0 : p.units.size() + 1));
  }
  std::fprintf(out, "%s: %zu parameters\n", description.c_str(), params.size());
  std::fprintf(out, "%-*s  %-*s  %-*s  %-10s  %s\n", static_cast<int>(idWidth), "#", static_cast<int>(nameWidth), "name",
               static_cast<int>(valueWidth), "value", "normalised", "range");
  for (const ParameterInfo& p : params) {
    const std::string id = "#" + p.idText;
    const std::string value = p.units.empty() ? p.display : p.display + " " + p.units;
    const std::string notes = Notes(p);
    // The temporary strings behind these c_str() calls live until the whole call ends.
    std::fprintf(out, "%-*s  %-*s  %-*s  %-10.6f  %s%s%s\n", static_cast<int>(idWidth), id.c_str(),
                 static_cast<int>(nameWidth), p.name.c_str(), static_cast<int>(valueWidth), value.c_str(), p.normalized,
                 RangeText(p).c_str(), notes.empty() ? "" : "  (", notes.empty() ? "" : (notes + ")").c_str());
  }
}
