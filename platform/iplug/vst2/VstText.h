#pragma once
// Text exchanged with a VST2 host through its buffers: always bounded, always terminated.

#include <cstddef>
#include <cstring>
#include <string>

namespace VstText {
// Size of the buffers we write parameter names, labels and display texts into. The format's
// nominal 8 would cut ordinary names such as "LMF Gain"; hosts reserve far more in practice,
// and no text of a parameter record is longer than 31 characters.
constexpr int kParamTextSize = 32;
// Longest text we read from a host buffer, so an unterminated one cannot run us away.
constexpr size_t kMaxReadLen = 255;

// Copies at most capacity - 1 bytes of src into dst and terminates it; a null dst is left alone.
inline void CopyToHost(char* dst, const char* src, int capacity)
{
  if (!dst || capacity < 1) return;
  const size_t n = src ? strnlen(src, static_cast<size_t>(capacity - 1)) : 0;
  if (n > 0) std::memcpy(dst, src, n);
  dst[n] = '\0';
}

inline void CopyToHost(char* dst, const std::string& src, int capacity) { CopyToHost(dst, src.c_str(), capacity); }

// The host's text at src, at most kMaxReadLen bytes of it.
inline std::string ReadFromHost(const char* src)
{
  return src ? std::string(src, strnlen(src, kMaxReadLen)) : std::string();
}
} // namespace VstText
