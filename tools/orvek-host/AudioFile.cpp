/*
 * Moves audio between files and per-channel vectors of doubles through libsndfile. ReadAudioFile
 * turns interleaved chunks into one vector per channel and keeps the file's format code,
 * OutputFormat derives the format to write from that code, and WriteAudioFile interleaves and
 * quantizes the samples again. IntegerBits picks the path in both directions: integer PCM goes
 * through 32-bit ints, every other subtype through doubles. Failures leave as HostError, with the
 * open file closed by SndfilePtr.
 */
#include "tools/orvek-host/AudioFile.h"

#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "tools/orvek-host/HostError.h"

namespace {

// Frames per read or write call; the interleaved buffers hold this many times the channel count.
constexpr int64_t kChunkFrames = 8192;

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

// Bits of an integer PCM subtype, 0 for every other subtype.
int IntegerBits(int format)
{
  switch (format & SF_FORMAT_SUBMASK) {
  case SF_FORMAT_PCM_S8:
  case SF_FORMAT_PCM_U8: return 8;
  case SF_FORMAT_PCM_16: return 16;
  case SF_FORMAT_PCM_24: return 24;
  case SF_FORMAT_PCM_32: return 32;
  default: return 0;
  }
}

// The mask selects which part of the format code is named: the container (type mask) or the sample
// encoding (subtype mask).
std::string FormatName(int format, int mask)
{
  SF_FORMAT_INFO info{};
  info.format = format & mask;
  if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) != 0 || info.name == nullptr) return "unknown";
  return info.name;
}

} // namespace

AudioData ReadAudioFile(const std::string& path)
{
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) throw HostError("cannot read " + path + ": " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw HostError("cannot read " + path + ": it is a folder");
  SF_INFO info{};
  SndfilePtr file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    // libsndfile's own texts say what it did not understand; access errors read better from errno.
    if (access(path.c_str(), R_OK) != 0) throw HostError("cannot read " + path + ": " + std::strerror(errno));
    throw HostError("cannot read " + path + ": not an audio file libsndfile reads (" + sf_strerror(nullptr) + ")");
  }
  if (info.channels < 1 || info.channels > 2)
    throw HostError(path + " has " + std::to_string(info.channels) +
                    " channels; the plug-in takes mono or stereo");
  if (info.samplerate <= 0) throw HostError(path + " has no valid sample rate");

  AudioData audio;
  audio.sampleRate = info.samplerate;
  audio.format = info.format;
  // One empty vector per channel; the samples are appended, so the length comes from what was
  // really read and not from the header.
  audio.channels.assign(static_cast<size_t>(info.channels), {});
  // The header's count is a hint only (some formats do not know it); a wild one is not trusted.
  if (info.frames > 0 && info.frames < (sf_count_t{1} << 31))
    for (std::vector<double>& channel : audio.channels) channel.reserve(static_cast<size_t>(info.frames));
  const size_t nCh = static_cast<size_t>(info.channels);
  const int bits = IntegerBits(info.format);
  // Integer samples come as left-justified 32-bit values: scaling them here keeps the bit depth exact.
  constexpr double kIntScale = 1.0 / 2147483648.0;
  // Only one of the two buffers gets a size; the other stays empty because its path is not taken.
  std::vector<int> ints(bits ? static_cast<size_t>(kChunkFrames) * nCh : 0);
  std::vector<double> doubles(bits ? 0 : static_cast<size_t>(kChunkFrames) * nCh);
  for (;;) {
    const sf_count_t got = bits ? sf_readf_int(file.get(), ints.data(), kChunkFrames)
                                : sf_readf_double(file.get(), doubles.data(), kChunkFrames);
    // Zero means the end of the file or a failed read; the sf_error check after the loop tells the
    // two apart.
    if (got <= 0) break;
    for (size_t c = 0; c < nCh; ++c) {
      std::vector<double>& channel = audio.channels[c];
      for (sf_count_t i = 0; i < got; ++i) {
        // Frames are interleaved: in a stereo file, frame 3 of channel 1 is at 3 * 2 + 1 = 7. A
        // 16-bit sample of 1 arrives as 65536 and becomes 65536 / 2^31 = 1/32768.
        const size_t at = static_cast<size_t>(i) * nCh + c;
        channel.push_back(bits ? ints[at] * kIntScale : doubles[at]);
      }
    }
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR)
    throw HostError("cannot read " + path + ": " + sf_strerror(file.get()));
  for (const std::vector<double>& channel : audio.channels)
    for (double v : channel)
      if (!std::isfinite(v)) throw HostError(path + " holds samples that are not finite numbers");
  return audio;
}

int OutputFormat(int inputFormat, bool floatOutput)
{
  if (!floatOutput) return inputFormat;
  // Keeps the container and the byte order and replaces only the sample encoding, so a 16-bit WAV
  // becomes a 32-bit float WAV.
  const int format = (inputFormat & (SF_FORMAT_TYPEMASK | SF_FORMAT_ENDMASK)) | SF_FORMAT_FLOAT;
  SF_INFO probe{};
  // The rate and channel count only fill in the probe, which asks whether container and encoding
  // go together; WriteAudioFile checks again with the real ones.
  probe.samplerate = 48000;
  probe.channels = 2;
  probe.format = format;
  if (!sf_format_check(&probe))
    throw HostError("the " + FormatName(inputFormat, SF_FORMAT_TYPEMASK) +
                    " format cannot hold 32-bit float samples; write without --float or convert the input to WAV");
  return format;
}

// The frame count is taken from the first channel, so the other channels must be at least as long.
// With no frames the loop is skipped and the file is still opened and closed.
int64_t WriteAudioFile(const std::string& path, const AudioData& audio, int format)
{
  SF_INFO info{};
  info.samplerate = static_cast<int>(std::lround(audio.sampleRate));
  info.channels = audio.NChannels();
  info.format = format;
  if (!sf_format_check(&info)) throw HostError("libsndfile cannot write " + DescribeFormat(format));
  SndfilePtr file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) throw HostError("cannot write " + path + ": " + sf_strerror(nullptr));

  const int bits = IntegerBits(format);
  const size_t nCh = static_cast<size_t>(audio.NChannels());
  const int64_t nFrames = audio.NFrames();
  int64_t limited = 0;
  // Values at the file's bit depth, shifted left-justified: libsndfile drops the low bits
  // without rounding, so the rounding happens here.
  const double scale = bits ? std::ldexp(1.0, bits - 1) : 1.0;
  // The range is lopsided, as in two's complement: 16 bits give -32768 to 32767. A sample of
  // exactly 1.0 scales to 32768, is set to 32767 and counts as limited, while -1.0 fits.
  const double top = scale - 1.0;
  const int shift = 32 - bits;
  std::vector<int> ints(bits ? static_cast<size_t>(kChunkFrames) * nCh : 0);
  std::vector<double> doubles(bits ? 0 : static_cast<size_t>(kChunkFrames) * nCh);
  for (int64_t start = 0; start < nFrames; start += kChunkFrames) {
    const int64_t n = std::min(kChunkFrames, nFrames - start);
    for (size_t c = 0; c < nCh; ++c) {
      const std::vector<double>& channel = audio.channels[c];
      for (int64_t i = 0; i < n; ++i) {
        const double v = channel[static_cast<size_t>(start + i)];
        const size_t at = static_cast<size_t>(i) * nCh + c;
        if (bits) {
          double q = std::nearbyint(v * scale);
          if (q > top || q < -scale) {
            q = q > top ? top : -scale;
            ++limited;
          }
          // The shift is done on an unsigned value so that negative samples keep their bit
          // pattern: at 16 bits, -1 becomes 0xFFFF0000, which is -65536 as an int and the value
          // the reader scales back to -1/32768.
          ints[at] = static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(q)) << shift);
        } else {
          doubles[at] = v;
        }
      }
    }
    const sf_count_t written =
      bits ? sf_writef_int(file.get(), ints.data(), n) : sf_writef_double(file.get(), doubles.data(), n);
    if (written != n) throw HostError("cannot write " + path + ": " + sf_strerror(file.get()));
  }
  // Released first so that the result of closing can be checked; the deleter of SndfilePtr would
  // drop it, and an error while the file is being finished would go unnoticed.
  SNDFILE* raw = file.release();
  if (sf_close(raw) != 0) throw HostError("cannot finish " + path + ": " + sf_strerror(nullptr));
  return limited;
}

std::string DescribeFormat(int format)
{
  return FormatName(format, SF_FORMAT_TYPEMASK) + ", " + FormatName(format, SF_FORMAT_SUBMASK);
}
