/*
 * Puts together command lines for the tool, writes its input files into the fixture's scratch
 * folder and measures what comes out. Host puts the plug-in arguments in front and hands over to
 * HostRaw, which adds the program and runs it through RunProcess. The free functions at the end
 * work on files and samples alone and need no fixture.
 */
#include "tests/tools/orvek-host/HostTest.h"

#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <numbers>

ProcessResult HostTest::Host(Format format, const std::vector<std::string>& args)
{
  std::vector<std::string> all;
  if (format == Format::kVst2) {
    all = {"--vst2", "--plugin", Vst2Module()};
  } else {
    all = {"--plugin", Vst3Bundle()};
  }
  all.insert(all.end(), args.begin(), args.end());
  return HostRaw(all);
}

ProcessResult HostTest::HostRaw(const std::vector<std::string>& args)
{
  std::vector<std::string> argv = {RequiredEnv("ORVEK_HOST_TOOL")};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, scratch.Path());
}

std::string HostTest::WriteSignal(const std::string& name, const SignalRecipe& recipe, int format)
{
  const std::string path = scratch / name;
  WriteAudioFile(path, MakeSignal(recipe), format);
  return path;
}

std::string HostTest::WriteText(const std::string& name, const std::string& text)
{
  const std::string path = scratch / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PngSize ReadPngSize(const std::string& path)
{
  const std::vector<uint8_t> bytes = FileBytes(path);
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size ends at byte 24: 8 of signature, 4 of chunk length, 4 of chunk type, then width at 16
  // and height at 20.
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return {};
  // Big-endian: 00 00 03 25 is 3 * 256 + 37 = 805. The casts come before the shifts because a byte
  // of 0x80 or more shifted by 24 would not fit an int.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned>(bytes[at]) << 24) | (static_cast<unsigned>(bytes[at + 1]) << 16) |
           (static_cast<unsigned>(bytes[at + 2]) << 8) | bytes[at + 3];
  };
  return {be32(16), be32(20)};
}

// The range must not be empty, and should span several periods so that the tone's mirror image at
// the negative frequency averages out.
double ToneAmplitude(const std::vector<double>& samples, size_t begin, size_t end, double frequency, double sampleRate)
{
  // Hann-weighted correlation; the window's mean of 1/2 is divided out.
  std::complex<double> sum = 0.0;
  double weights = 0.0;
  const double omega = 2.0 * std::numbers::pi * frequency / sampleRate;
  const double n = static_cast<double>(end - begin);
  for (size_t i = begin; i < end; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i - begin) / n);
    // The phase counts from sample 0, not from begin; that only rotates the sum, and its magnitude
    // is all that is used.
    sum += w * samples[i] * std::polar(1.0, -omega * static_cast<double>(i));
    weights += w;
  }
  // A real sine has half its amplitude at each of the positive and negative frequencies, hence the
  // 2: a tone of 0.5 correlates to 0.25 and is returned as 0.5.
  return 2.0 * std::abs(sum) / weights;
}
