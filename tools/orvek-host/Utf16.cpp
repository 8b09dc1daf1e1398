/*
 * Converts text between UTF-16 buffers and UTF-8 strings, one code point at a time. Reading stops
 * at a zero unit or the given limit; writing cuts the text to the buffer's capacity and ends it
 * with a zero.
 */
#include "tools/orvek-host/Utf16.h"

#include <cstdint>

namespace {

// The first byte's high bits tell the length, and each following byte carries six bits: U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp)
{
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

constexpr uint32_t kReplacement = 0xFFFD;

} // namespace

std::string Utf16ToUtf8(const char16_t* text, size_t maxUnits)
{
  std::string out;
  for (size_t i = 0; i < maxUnits && text[i] != 0; ++i) {
    uint32_t cp = text[i];
    // A high surrogate counts only with a low one right after it, inside the limit. D83D DE00
    // gives U+1F600, and the extra step skips the second unit.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < maxUnits && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(text[i + 1]) - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      // A surrogate without its partner has no valid UTF-8 form.
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

void Utf8ToUtf16(const std::string& text, char16_t* out, size_t capacity)
{
  // Without room for even the closing zero, nothing is written.
  if (capacity == 0) return;
  size_t n = 0;
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A byte that starts no complete sequence yields one replacement character, and decoding
    // resumes at the next byte.
    uint32_t cp = kReplacement;
    size_t length = 1;
    if (byte < 0x80) {
      cp = byte;
    } else if ((byte >> 5) == 6 && i + 1 < text.size()) {
      cp = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      length = 2;
    } else if ((byte >> 4) == 14 && i + 2 < text.size()) {
      cp = ((byte & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      length = 3;
    } else if ((byte >> 3) == 30 && i + 3 < text.size()) {
      cp = ((byte & 0x07u) << 18) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
      length = 4;
    }
    i += length;
    if (cp >= 0x10000) {
      // Needs room for both units and the closing zero, so a pair is never split and out[n] below
      // stays within the buffer.
      if (n + 2 >= capacity) break;
      cp -= 0x10000;
      out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      if (n + 1 >= capacity) break;
      out[n++] = static_cast<char16_t>(cp);
    }
  }
  out[n] = 0;
}
