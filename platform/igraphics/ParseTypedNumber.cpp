#include "platform/igraphics/ParseTypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Whether the matched number text has an exponent with a minus sign: only such numbers
// underflow, as 31 characters cannot hold enough leading zeros for anything else to.
bool HasNegativeExponent(std::string_view number)
{
  for (std::size_t i = 0; i + 1 < number.size(); ++i)
    if ((number[i] == 'e' || number[i] == 'E' || number[i] == 'p' || number[i] == 'P') && number[i + 1] == '-')
      return true;
  return false;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the longest hexadecimal number at first, as strtod reads it after "0x": digits
// with one optional ".", then an exponent "p" only when a decimal digit follows it or its one
// sign. from_chars alone would also take a sign before the digits and "p+-1" as an exponent.
const char* HexNumberEnd(const char* first, const char* last)
{
  const char* p = first;
  while (p < last && IsHexDigit(*p)) ++p;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && IsHexDigit(*p)) ++p;
  }
  if (p < last && (*p == 'p' || *p == 'P')) {
    const char* exponent = p + 1;
    if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
    if (exponent < last && IsDigit(*exponent)) {
      p = exponent;
      while (p < last && IsDigit(*p)) ++p;
    }
  }
  return p;
}

}  // namespace

double ParseTypedNumber(std::string_view text)
{
  text = text.substr(0, std::min(text.size(), kMaxTypedNumberLength));
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);

  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // from_chars takes no sign of its own here, so "+-5" and "--5" stay numberless.
  if (pos >= text.size() || text[pos] == '+' || text[pos] == '-') return 0.0;

  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  std::chars_format format = std::chars_format::general;
  // "0x" starts a hexadecimal number, as for strtod; alone it is the number 0.
  if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    first += 2;
    format = std::chars_format::hex;
    last = HexNumberEnd(first, last);
  }
  double value = 0.0;
  const std::from_chars_result result = std::from_chars(first, last, value, format);
  if (result.ec == std::errc::invalid_argument) return 0.0;
  if (result.ec == std::errc::result_out_of_range) {
    value = HasNegativeExponent(std::string_view(first, static_cast<std::size_t>(result.ptr - first)))
              ? 0.0
              : std::numeric_limits<double>::infinity();
  }
  if (std::isnan(value)) return 0.0;
  return negative ? -value : value;
}
