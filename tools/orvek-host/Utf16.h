#pragma once
// UTF-16 text of the VST3 interface to and from the UTF-8 the tool prints and reads.

#include <string>

// Reads up to maxUnits units or the terminator, whichever comes first.
std::string Utf16ToUtf8(const char16_t* text, size_t maxUnits);
// Writes at most capacity - 1 units and the terminator.
void Utf8ToUtf16(const std::string& text, char16_t* out, size_t capacity);
