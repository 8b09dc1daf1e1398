#pragma once
// Audio files through libsndfile: every format it reads in, the input's format (or 32-bit
// float) out. Integer PCM is converted by this code at the file's own bit depth, so a sample
// that comes back unchanged is written back bit for bit.

#include <cstdint>
#include <string>
#include <vector>

struct AudioData {
  double sampleRate = 48000.0;
  int format = 0;  // libsndfile's major format, subtype and byte order
  std::vector<std::vector<double>> channels;

  int NChannels() const { return static_cast<int>(channels.size()); }
  int64_t NFrames() const { return channels.empty() ? 0 : static_cast<int64_t>(channels[0].size()); }
};

// Throws HostError when the file is missing, not audio libsndfile reads, or not mono or stereo.
AudioData ReadAudioFile(const std::string& path);

// The format of the output: the input's own, or its container with 32-bit float samples.
// Throws HostError when the container cannot hold 32-bit float.
int OutputFormat(int inputFormat, bool floatOutput);

// Writes the samples; integer formats are rounded to their bit depth and limited to full
// scale. Returns the number of samples that had to be limited. Throws HostError on failure.
int64_t WriteAudioFile(const std::string& path, const AudioData& audio, int format);

// Short text naming a libsndfile format, such as "WAV, 16-bit PCM".
std::string DescribeFormat(int format);
