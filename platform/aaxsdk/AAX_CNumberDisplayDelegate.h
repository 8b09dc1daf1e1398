/*
 * Formats through snprintf and parses through strtod, which stops at the first character that is
 * not part of the number, so trailing blanks or words do not hinder reading a value back.
 */
#pragma once
// Shows a value as a number with Precision decimals followed by SpaceAfter blanks.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/aaxsdk/AAX_IDisplayDelegate.h"

template <typename T, int32_t Precision = 2, int32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T> {
public:
  bool ValueToString(T value, AAX_CString* text) const override
  {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(Precision), static_cast<double>(value));
    std::string s(buf);
    s.append(static_cast<size_t>(SpaceAfter > 0 ? SpaceAfter : 0), ' ');
    text->Set(s);
    return true;
  }
  bool StringToValue(const AAX_CString& text, T* value) const override
  {
    const char* begin = text.Get();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    // Rejects text without a leading number, out-of-range magnitudes, infinities and NaN, leaving
    // *value untouched.
    if (end == begin || errno == ERANGE || !std::isfinite(v)) return false;
    // Integral types round halves away from zero: "2.5" gives 3.
    if constexpr (std::is_integral_v<T>)
      *value = static_cast<T>(std::llround(v));
    else
      *value = static_cast<T>(v);
    return true;
  }
};
