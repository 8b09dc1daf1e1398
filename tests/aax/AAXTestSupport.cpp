/*
 * Gives the AAX tests their common ground: the plug-in module loaded from its built path, a
 * registration with a recording host collection, repeatable audio, and conversion between
 * parameter values and chunk bytes. ParamBlock and BlockValues are inverses, except that
 * BlockValues expects the chunk header in front of the block.
 */
#include "tests/aax/AAXTestSupport.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/aaxsdk/AAX_Chunk.h"

namespace aaxtest {

// Loaded on first use and shared by later callers in the process.
aaxhost::AAXPluginModule& Deliverable()
{
  static aaxhost::AAXPluginModule module(ORVEK_AAX_PLUGIN_PATH);
  return module;
}

Registration Register(aaxhost::CollectionFaults faults)
{
  Registration registration;
  registration.collection = std::make_unique<aaxhost::RecordingCollection>(faults);
  IACFUnknown* definition = nullptr;
  registration.result = Deliverable().RegisterPlugin(registration.collection->HostObject(), &definition);
  registration.gotDefinition = definition != nullptr && definition == registration.collection->Definition();
  // Drops the reference RegisterPlugin handed out, after the comparison above has used the
  // pointer.
  if (definition) definition->Release();
  return registration;
}

std::vector<std::vector<float>> Signal(int nChannels, int nFrames, uint32_t seed)
{
  std::vector<std::vector<float>> channels(static_cast<size_t>(nChannels), std::vector<float>(static_cast<size_t>(nFrames)));
  uint32_t noise = seed;
  for (int c = 0; c < nChannels; ++c)
    for (int i = 0; i < nFrames; ++i) {
      // Unsigned wrap-around is intended. The sequence runs on across channels, so their noise
      // differs.
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits over 2^24 give -0.5 up to just under 0.5, keeping the sum within 0.75.
      const double white = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
      const double v = 0.4 * std::sin(0.013 * (c + 1) * i) + 0.3 * std::sin(0.41 * i + c) + 0.1 * white;
      channels[static_cast<size_t>(c)][static_cast<size_t>(i)] = static_cast<float>(v);
    }
  return channels;
}

// The caller must keep begin + n within every channel.
std::vector<std::vector<float>> Slice(const std::vector<std::vector<float>>& channels, int begin, int n)
{
  std::vector<std::vector<float>> slice;
  for (const auto& channel : channels) slice.emplace_back(channel.begin() + begin, channel.begin() + begin + n);
  return slice;
}

std::vector<unsigned char> ParamBlock(const std::vector<double>& values)
{
  std::vector<unsigned char> block;
  for (double v : values) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    // Lowest byte first on any machine: 1.0 becomes six zero bytes, then F0 and 3F.
    for (int b = 0; b < 8; ++b) block.push_back(static_cast<unsigned char>(bits >> (8 * b)));
  }
  return block;
}

std::vector<double> BlockValues(const std::vector<unsigned char>& record)
{
  std::vector<double> values;
  int32_t size = 0;
  std::memcpy(&size, record.data(), sizeof size);
  // Takes whole values only: a size of 20 yields two.
  for (size_t pos = kAAXChunkHeaderSize; pos + 8 <= kAAXChunkHeaderSize + static_cast<size_t>(size); pos += 8) {
    uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(record[pos + static_cast<size_t>(b)]) << (8 * b);
    values.push_back(std::bit_cast<double>(bits));
  }
  return values;
}

} // namespace aaxtest
