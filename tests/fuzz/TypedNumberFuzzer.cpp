// Reads fuzzed text as a typed-entry number and compares the answer with strtod in the C
// locale on the same first characters: the same number (NaN read as 0, a result too small
// for a normal double allowed to be 0), and never more than the first characters read.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/igraphics/ParseTypedNumber.h"

namespace {
[[noreturn]] void Fail(const std::string& text, double parsed, double expected)
{
  std::fprintf(stderr, "\"%s\": read %.17g, strtod gives %.17g\n", text.c_str(), parsed, expected);
  std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double parsed = ParseTypedNumber(text);
  if (std::isnan(parsed)) Fail(std::string(text.substr(0, kMaxTypedNumberLength)), parsed, parsed);

  // The characters that count: the first ones, up to an embedded NUL.
  std::string counted(text.substr(0, kMaxTypedNumberLength));
  counted.resize(std::strlen(counted.c_str()));
  if (ParseTypedNumber(counted + "1234567890") != parsed && counted.size() == kMaxTypedNumberLength)
    Fail(counted, ParseTypedNumber(counted + "1234567890"), parsed);

  double expected = std::strtod(counted.c_str(), nullptr);
  if (std::isnan(expected)) expected = 0.0;
  const bool tiny = std::fabs(expected) < DBL_MIN;
  if (parsed == expected || (tiny && parsed == 0.0)) return 0;
  Fail(counted, parsed, expected);
}
