/*
 * Decodes and encodes text one code point at a time between UTF-8 and UTF-16, and also offers
 * plain unit-by-unit copies that decode nothing. Writers into fixed fields hold back one unit for
 * the terminator and cut what doesn't fit. Readers of UTF-16 find their end through Length, so a
 * null text behaves like an empty one.
 */
#include "platform/vst3sdk/framework/UString.h"

#include <algorithm>

namespace Steinberg::UString {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; malformed input gives kReplacement.
char32_t DecodeUTF8(const unsigned char* text, size_t& i)
{
  // The lead is consumed before it is judged, so even a malformed byte moves i on and the caller's
  // loop ends.
  const unsigned char lead = text[i++];
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is left in place and decoded next as a lead. A terminator
    // fails this test too, so a sequence cut short can't carry i past the end.
    if ((text[i] & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (text[i++] & 0x3F);
  }
  // Rejects overlong forms, indexed by the number of continuation bytes: C0 80 decodes to 0, which
  // is below 0x80, and gives the replacement.
  static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void AppendUTF8(std::string& out, char32_t cp)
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
} // namespace

int32 Length(const char16* text, int32 maxUnits)
{
  if (!text) return 0;
  int32 n = 0;
  while (n < maxUnits && text[n] != 0) ++n;
  return n;
}

void FromUTF8(const char* text, char16* dst, int32 capacity)
{
  if (!dst || capacity <= 0) return;
  int32 n = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text ? text : "");
  for (size_t i = 0; bytes[i] != 0;) {
    const char32_t cp = DecodeUTF8(bytes, i);
    if (cp >= 0x10000) {
      // A surrogate pair goes in whole or not at all, with one unit still left for the terminator.
      if (n + 2 > capacity - 1) break;
      // U+1F600 leaves v = 0xF600, whose upper ten bits give D83D and lower ten DE00.
      const char32_t v = cp - 0x10000;
      dst[n++] = static_cast<char16>(0xD800 + (v >> 10));
      dst[n++] = static_cast<char16>(0xDC00 + (v & 0x3FF));
    } else {
      if (n + 1 > capacity - 1) break;
      dst[n++] = static_cast<char16>(cp);
    }
  }
  dst[n] = 0;
}

std::string ToUTF8(const char16* text, int32 maxUnits)
{
  std::string out;
  const int32 n = Length(text, maxUnits);
  for (int32 i = 0; i < n; ++i) {
    char32_t cp = text[i];
    // The low half must lie inside n, so a pair split by maxUnits becomes a replacement character.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUTF8(out, cp);
  }
  return out;
}

void Widen(const char8* text, char16* dst, int32 capacity)
{
  if (!dst || capacity <= 0) return;
  int32 n = 0;
  // Going through unsigned char prevents sign extension: byte E9 becomes 00E9, not FFE9.
  for (const char8* p = text ? text : ""; *p && n < capacity - 1; ++p)
    dst[n++] = static_cast<char16>(static_cast<unsigned char>(*p));
  std::fill(dst + n, dst + capacity, char16{0});
}

std::string LowBytes(const char16* text, int32 maxChars)
{
  std::string out;
  const int32 n = Length(text, maxChars);
  for (int32 i = 0; i < n; ++i) out += static_cast<char>(text[i] & 0xFF);
  return out;
}

void Copy(const char* text, char8* dst, int32 size)
{
  if (!dst || size <= 0) return;
  // Zeroing first also supplies the terminator, since the loop stops at size - 1.
  std::fill(dst, dst + size, char8{0});
  int32 n = 0;
  for (const char* p = text ? text : ""; *p && n < size - 1; ++p) dst[n++] = *p;
}

bool Equal(const char16* a, const char16* b, int32 maxUnits)
{
  const int32 na = Length(a, maxUnits);
  // Comparing lengths first keeps the read of b within its own text.
  return na == Length(b, maxUnits) && std::equal(a, a + na, b);
}

} // namespace Steinberg::UString
