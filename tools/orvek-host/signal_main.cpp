// orvek-signal: writes a test signal made at run time, for trying orvek-host without audio
// files of one's own.

#include <sndfile.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/orvek-host/AudioFile.h"
#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/OutputFiles.h"
#include "tools/orvek-host/ParameterAssignment.h"
#include "tools/orvek-host/TestSignal.h"

namespace {

// Builds one test signal from command-line options and writes it as a WAV file. main starts from
// the recipe's defaults and 16-bit PCM, lets options overwrite single settings, then hands the
// recipe to MakeSignal and the audio to WriteAudioFile. The file goes through OutputFiles, which
// is committed only after the write has returned. Errors travel as exceptions to the end of main,
// where they become a message and an exit status.
const char* kUsage = R"(Usage: orvek-signal [options] OUTPUT.wav

  --kind sine|sweep|noise|demo   what to make (default demo: a sweep, then pink noise)
  --seconds S                    length (default 4)
  --rate HZ                      sample rate (default 48000)
  --channels 1|2                 (default 2)
  --frequency HZ                 the sine's frequency (default 1000)
  --level DB                     peak level of sine and sweep, rms of noise (default -12)
  --format pcm16|pcm24|float     WAV sample format (default pcm16)
)";

// Takes the option's name only to put it in the error, so the user sees which value failed to
// parse.
double Number(const std::string& option, const std::string& text)
{
  double value = 0.0;
  if (!ParseNumber(text, value)) throw UsageError(option + " takes a number, not \"" + text + "\"");
  return value;
}

} // namespace

int main(int argc, char** argv)
{
  try {
    SignalRecipe recipe;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::string output;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // Moves the loop's own index on, so the value is not read again as an argument: for "--rate
      // 44100" at 1 it returns argument 2, and the loop goes on at 3. The value is taken whatever
      // it starts with, which lets "--level -6" through.
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw UsageError(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "-h" || arg == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
      } else if (arg == "--kind") {
        const std::string kind = value();
        if (!ParseSignalKind(kind, recipe.kind)) throw UsageError("unknown signal kind \"" + kind + "\"");
      } else if (arg == "--seconds") {
        recipe.seconds = Number(arg, value());
      } else if (arg == "--rate") {
        recipe.sampleRate = Number(arg, value());
      } else if (arg == "--channels") {
        recipe.channels = static_cast<int>(Number(arg, value()));
      } else if (arg == "--frequency") {
        recipe.frequency = Number(arg, value());
      } else if (arg == "--level") {
        recipe.levelDb = Number(arg, value());
      } else if (arg == "--format") {
        const std::string f = value();
        // Each choice replaces container and sample format together, so the last --format given
        // wins.
        if (f == "pcm16") format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        else if (f == "pcm24") format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
        else if (f == "float") format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        else throw UsageError("unknown format \"" + f + "\"");
      } else if (!arg.empty() && arg[0] == '-') {
        // Must stay behind the known options, as it refuses whatever else starts with a dash
        // instead of taking it as the file name.
        throw UsageError("unknown option " + arg);
      } else if (output.empty()) {
        output = arg;
      } else {
        throw UsageError("only one output file");
      }
    }
    // Checked after the loop because the file name may stand before, between or after the options.
    if (output.empty()) throw UsageError("name the output file");
    AudioData audio = MakeSignal(recipe);
    OutputFiles outputs;
    // If the write throws, Commit is not reached and outputs is destroyed uncommitted.
    WriteAudioFile(outputs.Reserve(output), audio, format);
    outputs.Commit();
    std::printf("wrote %s (%.2f s, %g Hz, %d channel%s, %s)\n", output.c_str(), recipe.seconds, recipe.sampleRate,
                recipe.channels, recipe.channels == 1 ? "" : "s", DescribeFormat(format).c_str());
    return 0;
  } catch (const UsageError& e) {
    // Handlers are tried in order, so the specific one stands before the general one; it adds the
    // help hint and returns the exception's own status instead of 1.
    std::fprintf(stderr, "orvek-signal: %s\nTry orvek-signal --help.\n", e.what());
    return e.ExitStatus();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvek-signal: error: %s\n", e.what());
    return 1;
  }
}
