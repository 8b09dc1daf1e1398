#pragma once
// Buffers, signals and chunk bytes shared by the VST2 deliverable tests.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/hosts/vst2/VstTestHost.h"

namespace VstTest {

constexpr int kNumParams = 16;
constexpr uint32_t kChunkMagic = 0x70666674;
constexpr uint32_t kChunkVersion = 0x00010000;

// Two host channels of one sample type, with the pointer array a process call takes.
template <typename T>
struct StereoBuffer {
  explicit StereoBuffer(int nFrames, T fill = T(0)) : channels{std::vector<T>(nFrames, fill), std::vector<T>(nFrames, fill)} {}
  T** Ptrs()
  {
    ptrs[0] = channels[0].data();
    ptrs[1] = channels[1].data();
    return ptrs;
  }
  // The channels from frame offset on, as a host slicing a block would hand them.
  T** PtrsAt(int offset)
  {
    ptrs[0] = channels[0].data() + offset;
    ptrs[1] = channels[1].data() + offset;
    return ptrs;
  }
  std::vector<T>& operator[](int c) { return channels[c]; }
  std::vector<T> channels[2];
  T* ptrs[2] = {nullptr, nullptr};
};

// A reproducible test signal: two tones and a little noise, different per channel.
template <typename T>
StereoBuffer<T> Signal(int nFrames)
{
  StereoBuffer<T> buffer(nFrames);
  uint32_t noise = 12345;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < nFrames; ++i) {
      noise = noise * 1664525u + 1013904223u;
      const double white = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
      const double v = 0.4 * std::sin(0.013 * (c + 1) * i) + 0.3 * std::sin(0.41 * i + c) + 0.1 * white;
      buffer[c][i] = static_cast<T>(v);
    }
  return buffer;
}

// Moves several parameters away from their defaults, so every filter of the chain acts.
inline void ShapeTheSound(VstHostedEffect& effect)
{
  const float settings[][2] = {{0, 0.4f}, {1, 0.6f}, {2, 0.8f}, {3, 0.3f}, {4, 0.2f}, {5, 0.7f},
                               {6, 0.9f}, {7, 0.75f}, {8, 0.35f}, {10, 0.1f}, {12, 0.55f}};
  for (const auto& s : settings) effect.SetParameter(static_cast<int32_t>(s[0]), s[1]);
}

inline void AppendUInt32(std::vector<uint8_t>& bytes, uint32_t v)
{
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void AppendDouble(std::vector<uint8_t>& bytes, double v)
{
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

inline std::vector<uint8_t> Header(uint32_t magic, uint32_t version)
{
  std::vector<uint8_t> bytes;
  AppendUInt32(bytes, magic);
  AppendUInt32(bytes, version);
  return bytes;
}

inline void AppendBlock(std::vector<uint8_t>& bytes, const std::vector<double>& values)
{
  for (double v : values) AppendDouble(bytes, v);
}

inline double ReadDouble(const std::vector<uint8_t>& bytes, size_t pos)
{
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes.at(pos + i)) << (8 * i);
  double v = 0.0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The 16 stored values, as the program chunk carries them.
inline std::vector<double> StoredValues(VstHostedEffect& effect)
{
  const std::vector<uint8_t> chunk = effect.GetChunk(1);
  std::vector<double> values;
  for (int i = 0; i < kNumParams && chunk.size() >= 8 + 8u * (i + 1); ++i) values.push_back(ReadDouble(chunk, 8 + 8u * i));
  return values;
}

// The parameter defaults, in index order.
inline std::vector<double> DefaultValues()
{
  return {20, 20000, 0, 200, 0, 1000, 2, 0, 1000, 2, 0, 8000, 0, 0, 0, 0};
}

} // namespace VstTest
