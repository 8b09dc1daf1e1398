/*
 * Writes small sets of samples with WriteAudioFile and reads them back with ReadAudioFile, to pin
 * down how the doubles in AudioData map to the sample types of a file. Ramp builds the signal for
 * the integer round trips, which have to be exact; the other tests cover rounding, limiting, float
 * files, the choice of output format and refused inputs. The number returned by WriteAudioFile
 * counts the samples it had to limit. Files go to a ScratchFolder that each test makes for itself.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>

#include "tests/tools/orvek-host/HostProcess.h"
#include "tools/orvek-host/AudioFile.h"
#include "tools/orvek-host/HostError.h"

namespace {

// Every value representable at the bit depth, from the most negative to the most positive.
AudioData Ramp(int bits)
{
  AudioData audio;
  audio.sampleRate = 44100.0;
  audio.channels.assign(2, {});
  // Full scale is 2^(bits - 1), so at 16 bits q runs from -32768 to 32767 and each sample is q /
  // 32768.
  const double scale = std::ldexp(1.0, bits - 1);
  // Up to 16 bits each value is taken. At 24 bits the step is 255 and at 32 bits 65535, which
  // keeps the ramp near 2^16 frames. Being odd, the step also varies the lowest bits; a step of
  // 256 would leave the low byte at zero throughout.
  const int64_t step = bits > 16 ? (int64_t{1} << (bits - 16)) - 1 : 1;
  for (int64_t q = -static_cast<int64_t>(scale); q < static_cast<int64_t>(scale); q += step) {
    audio.channels[0].push_back(static_cast<double>(q) / scale);
    // The second channel runs the other way, so swapped channels would show. The + 1 keeps it in
    // range: a plain -q would start at +1.0, which an integer sample cannot hold.
    audio.channels[1].push_back(-static_cast<double>(q + 1) / scale);
  }
  return audio;
}

struct FormatCase {
  int format;
  int bits;
};

class AudioRoundTrip : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AudioRoundTrip, IntegerSamplesComeBackBitForBit)
{
  ScratchFolder scratch;
  const AudioData audio = Ramp(GetParam().bits);
  EXPECT_EQ(WriteAudioFile(scratch / "a", audio, GetParam().format), 0);
  const AudioData back = ReadAudioFile(scratch / "a");
  EXPECT_EQ(back.format, GetParam().format);
  // Exact equality is fair, since an integer of up to 32 bits divided by a power of two fits a
  // double without rounding.
  EXPECT_EQ(back.channels, audio.channels);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioRoundTrip,
                         ::testing::Values(FormatCase{SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8},
                                           FormatCase{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16},
                                           FormatCase{SF_FORMAT_WAV | SF_FORMAT_PCM_24, 24},
                                           FormatCase{SF_FORMAT_WAV | SF_FORMAT_PCM_32, 32},
                                           FormatCase{SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 16},
                                           FormatCase{SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 24}));

TEST(AudioFile, IntegerOutputRoundsAndLimits)
{
  ScratchFolder scratch;
  AudioData audio;
  audio.sampleRate = 48000.0;
  const double lsb = 1.0 / 32768.0;
  audio.channels = {{0.4 * lsb, 0.6 * lsb, -0.6 * lsb, 1.0, 1.5, -1.0, -1.2, 1.0 - lsb}};
  // Three samples are limited: 1.0, 1.5 and -1.2. The value 1.0 would need 32768, one more than 16
  // bits hold, while -1.0 is exactly -32768 and fits.
  EXPECT_EQ(WriteAudioFile(scratch / "a.wav", audio, SF_FORMAT_WAV | SF_FORMAT_PCM_16), 3);
  const AudioData back = ReadAudioFile(scratch / "a.wav");
  const std::vector<double> expected = {0.0, lsb, -lsb, 1.0 - lsb, 1.0 - lsb, -1.0, -1.0, 1.0 - lsb};
  EXPECT_EQ(back.channels[0], expected);
}

TEST(AudioFile, FloatKeepsValuesBeyondFullScale)
{
  ScratchFolder scratch;
  AudioData audio;
  // The last value is a float literal on purpose: 0.1 as a double would be rounded on its way
  // through a 32-bit file and come back different.
  audio.channels = {{1.5, -2.25, 0.1f}};
  EXPECT_EQ(WriteAudioFile(scratch / "a.wav", audio, SF_FORMAT_WAV | SF_FORMAT_FLOAT), 0);
  EXPECT_EQ(ReadAudioFile(scratch / "a.wav").channels, audio.channels);
}

TEST(AudioFile, FloatOutputKeepsTheContainerWhereItCan)
{
  EXPECT_EQ(OutputFormat(SF_FORMAT_WAV | SF_FORMAT_PCM_16, false), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(OutputFormat(SF_FORMAT_WAV | SF_FORMAT_PCM_16, true), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  EXPECT_EQ(OutputFormat(SF_FORMAT_AIFF | SF_FORMAT_PCM_24, true), SF_FORMAT_AIFF | SF_FORMAT_FLOAT);
  // FLAC has no float samples, so the request is refused instead of moving to another container.
  EXPECT_THROW(OutputFormat(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true), HostError);
}

TEST(AudioFile, RefusesWhatIsNotMonoOrStereoAudio)
{
  ScratchFolder scratch;
  EXPECT_THROW(ReadAudioFile(scratch / "missing.wav"), HostError);
  EXPECT_THROW(ReadAudioFile(scratch.Path().string()), HostError);
  AudioData three;
  three.channels.assign(3, std::vector<double>(10, 0.0));
  // The writer has to take three channels here; the refusal under test belongs to the reader.
  WriteAudioFile(scratch / "three.wav", three, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_THROW(ReadAudioFile(scratch / "three.wav"), HostError);
}

} // namespace
