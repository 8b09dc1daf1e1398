#pragma once
// Reads the number a user typed into a text entry field.

#include <cstddef>
#include <string_view>

// At most this many characters of the text are read.
constexpr std::size_t kMaxTypedNumberLength = 31;

// Reads a decimal number the way strtod does, without depending on the C locale: leading
// blanks are skipped, then an optional sign, digits with one optional "." and an optional
// exponent, a "0x" hexadecimal number or the words "inf", "infinity" and "nan", ending at
// the first character that cannot continue it. Only the first kMaxTypedNumberLength characters count, and an embedded NUL
// ends the text. Text without a number gives 0, as does NaN; a number beyond the double
// range gives an infinity of its sign (or 0 when it is too small).
double ParseTypedNumber(std::string_view text);
