#pragma once
// Basic types of the VST3 binary interface on Linux x86-64 (non-COM layout): fixed-size
// integers, result codes, 16-byte identifiers and UTF-16 text.

#include <cstdint>
#include <cstring>

// Interface methods use the platform's plain calling convention on Linux.
#define PLUGIN_API

namespace Steinberg {

using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using TChar = char16;
using tchar = char16;
using CString = const char8*;
using FIDString = const char8*;
using tresult = int32;

// Result codes as the format defines them for Linux: a small enum starting at -1.
enum : tresult {
  kNoInterface = -1,
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = 2,
  kNotImplemented = 3,
  kInternalError = 4,
  kNotInitialized = 5,
  kOutOfMemory = 6,
};

// A class or interface identifier: 16 bytes, passed by pointer.
using TUID = char[16];

// An identifier as a value. The four 32-bit words are stored big-endian, one after the other,
// which is the byte order of identifiers on Linux.
struct InterfaceID {
  char bytes[16];

  constexpr operator const char*() const { return bytes; }
  const char* data() const { return bytes; }
};

constexpr InterfaceID MakeInterfaceID(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
{
  InterfaceID id{};
  const uint32 words[4] = {l1, l2, l3, l4};
  for (int w = 0; w < 4; ++w)
    for (int b = 0; b < 4; ++b) id.bytes[w * 4 + b] = static_cast<char>((words[w] >> (24 - 8 * b)) & 0xFF);
  return id;
}

inline bool IdEqual(const void* a, const void* b)
{
  return a && b && std::memcmp(a, b, sizeof(TUID)) == 0;
}

// 127 UTF-16 units and the terminator.
using String128 = TChar[128];

} // namespace Steinberg
