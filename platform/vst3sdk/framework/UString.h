#pragma once
// Text conversions between the system's 8-bit (UTF-8) strings and the format's fixed-size
// 8-bit and UTF-16 fields. Every destination is terminated and never overrun.

#include <string>

#include "platform/vst3sdk/interfaces/FTypes.h"

namespace Steinberg::UString {

// Number of units before the terminator, at most maxUnits.
int32 Length(const char16* text, int32 maxUnits);

// UTF-8 into a UTF-16 field of `capacity` units; malformed bytes become U+FFFD.
void FromUTF8(const char* text, char16* dst, int32 capacity);
// UTF-16 (up to the terminator or maxUnits) as UTF-8; lone surrogates become U+FFFD.
std::string ToUTF8(const char16* text, int32 maxUnits);

// 8-bit text widened unit by unit into a UTF-16 field.
void Widen(const char8* text, char16* dst, int32 capacity);
// The low byte of each unit, at most maxChars of them.
std::string LowBytes(const char16* text, int32 maxChars);

// 8-bit text into an 8-bit field of `size` bytes; the rest of the field is zeroed.
void Copy(const char* text, char8* dst, int32 size);

// Equality of two terminated UTF-16 texts, each read up to maxUnits.
bool Equal(const char16* a, const char16* b, int32 maxUnits);

} // namespace Steinberg::UString
