/*
 * Turns the argument list into a HostOptions. ParseCommandLine takes one argument at a time from
 * ArgReader, sorts it into a setting or an option, and lets an option fetch its value from behind
 * an equals sign or from the next argument. Checks on a single value happen as it is read; rules
 * between options are checked after the loop, when the order on the command line no longer
 * matters. Mistakes found here are thrown as UsageError.
 */
#include "tools/orvek-host/CommandLine.h"

#include <cmath>

#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/ParameterAssignment.h"

namespace {

// A cursor over the arguments. It keeps a reference, so the vector must outlive it, and Next does
// not check the end: callers ask Done first.
class ArgReader {
public:
  explicit ArgReader(const std::vector<std::string>& args) : mArgs(args) {}
  bool Done() const { return mPos >= mArgs.size(); }
  const std::string& Next() { return mArgs[mPos++]; }
  // The value of an option: "--block 256" or "--block=256".
  std::string Value(const std::string& option, const std::string& inlineValue, bool hasInline)
  {
    if (hasInline) return inlineValue;
    if (Done()) throw UsageError(option + " needs a value");
    // The next argument is taken as it stands, even when it starts with a dash.
    return Next();
  }

private:
  const std::vector<std::string>& mArgs;
  size_t mPos = 0;
};

// Both limits are allowed. The range is checked while the value is still a double, so the cast to
// int cannot overflow; the comparison with floor refuses fractions such as 2.5 and also NaN.
int ParseInt(const std::string& option, const std::string& text, int lo, int hi)
{
  double value = 0.0;
  if (!ParseNumber(text, value) || value != std::floor(value) || value < lo || value > hi)
    throw UsageError(option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                     ", not \"" + text + "\"");
  return static_cast<int>(value);
}

// An empty path means "not given" throughout HostOptions. That is why an empty value such as
// "--output=" is refused, and why a non-empty target shows that the option was already used.
void SetPath(std::string& target, const std::string& option, const std::string& value)
{
  if (value.empty()) throw UsageError(option + " needs a file name");
  if (!target.empty()) throw UsageError(option + " is given twice");
  target = value;
}

} // namespace

HostOptions ParseCommandLine(const std::vector<std::string>& args)
{
  HostOptions options;
  ArgReader reader(args);
  bool onlyPositional = false;
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    // A lone "-" and an empty argument are too short to be options and are handled as settings
    // too. After "--" everything is a setting, so a name that starts with a dash can be given.
    if (onlyPositional || arg.size() < 2 || arg[0] != '-') {
      // Bare words are parameter settings, such as "LF Gain=6".
      ParseAssignment(arg);
      options.settings.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyPositional = true;
      continue;
    }
    std::string name = arg;
    std::string inlineValue;
    bool hasInline = false;
    // Only long options are split, and at the first equals sign: "--set=LF Gain=6" gives the name
    // "--set" and the value "LF Gain=6". A short option takes its value from the next argument.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
      hasInline = true;
    }
    // Call this at most once per option, since without an inline value each call consumes an
    // argument.
    auto value = [&] { return reader.Value(name, inlineValue, hasInline); };
    // Flags call this so that "--float=1" is refused instead of the "1" being silently dropped.
    auto noValue = [&] {
      if (hasInline) throw UsageError(name + " takes no value");
    };

    if (name == "-h" || name == "--help") {
      noValue();
      options.help = true;
    } else if (name == "-l" || name == "--list") {
      noValue();
      options.list = true;
    } else if (name == "--vst2") {
      noValue();
      options.vst2 = true;
    } else if (name == "--vst3") {
      noValue();
      // Shares one field with --vst2, so the last of the two on the command line decides. The
      // block size, precision and progress options may be repeated in the same way; the paths may
      // not.
      options.vst2 = false;
    } else if (name == "--plugin") {
      SetPath(options.pluginPath, name, value());
    } else if (name == "-i" || name == "--input") {
      SetPath(options.inputPath, name, value());
    } else if (name == "-o" || name == "--output") {
      SetPath(options.outputPath, name, value());
    } else if (name == "--float") {
      noValue();
      options.floatOutput = true;
    } else if (name == "-b" || name == "--block") {
      options.blockSize = ParseInt(name, value(), kMinBlockSize, kMaxBlockSize);
    } else if (name == "--precision") {
      const std::string v = value();
      if (v == "32") options.sampleSize = SampleSize::k32;
      else if (v == "64") options.sampleSize = SampleSize::k64;
      else throw UsageError("--precision takes 32 or 64, not \"" + v + "\"");
    } else if (name == "--double") {
      noValue();
      options.sampleSize = SampleSize::k64;
    } else if (name == "-s" || name == "--set") {
      const std::string v = value();
      // The result is dropped, as with the bare words above: the call only checks the form while
      // the command line is read. The text itself is stored, and settings of both kinds keep their
      // common order.
      ParseAssignment(v);
      options.settings.push_back(v);
    } else if (name == "--load-state") {
      SetPath(options.loadStatePath, name, value());
    } else if (name == "--save-state") {
      SetPath(options.saveStatePath, name, value());
    } else if (name == "--plot") {
      SetPath(options.plotPath, name, value());
    } else if (name == "--plot-method") {
      const std::string v = value();
      if (v == "impulse") options.plotMethod = MeasureMethod::kImpulse;
      else if (v == "sweep") options.plotMethod = MeasureMethod::kSweep;
      else throw UsageError("--plot-method takes impulse or sweep, not \"" + v + "\"");
    } else if (name == "--rate") {
      const std::string v = value();
      // Stored in an optional, so a rate the user gave, even 48000, can be told from the default
      // in the checks below.
      options.sampleRate = ParseInt(name, v, 8000, 768000);
    } else if (name == "--editor") {
      SetPath(options.editorPath, name, value());
    } else if (name == "--progress") {
      noValue();
      options.progress = ProgressBar::Mode::kAlways;
    } else if (name == "--no-progress") {
      noValue();
      options.progress = ProgressBar::Mode::kNever;
    } else {
      throw UsageError("unknown option " + name);
    }
  }

  // Help skips the rules between options, so "--help" alone is not answered with "nothing to do".
  // An argument that cannot be parsed still throws before this point.
  if (options.help) return options;
  if (!options.outputPath.empty() && options.inputPath.empty()) throw UsageError("--output needs an --input to render");
  if (!options.inputPath.empty() && options.outputPath.empty()) throw UsageError("--input needs an --output to render to");
  if (options.floatOutput && options.outputPath.empty()) throw UsageError("--float applies to a rendered --output");
  if (options.sampleRate && !options.inputPath.empty())
    throw UsageError("--rate is for runs without an input; a render uses the input's own rate");
  // --list counts as work although it writes no file. Settings or --load-state alone do not,
  // because their effect would be lost at exit.
  if (!options.list && options.outputPath.empty() && options.plotPath.empty() && options.editorPath.empty() &&
      options.saveStatePath.empty())
    throw UsageError("nothing to do: give --list, --output, --plot, --editor or --save-state");
  return options;
}

// The limits and defaults in this text are written by hand: 1 to 65536 and 512 for the block size
// and 48000 for the plot rate repeat kMinBlockSize, kMaxBlockSize, the default in HostOptions and
// kDefaultPlotRate, and have to be changed along with them.
const char* UsageText()
{
  return R"(Usage: orvek-host [options] [NAME=VALUE ...]

Loads the Orvek plug-in as a DAW does and renders audio through it.

Plug-in:
  --plugin PATH         the VST3 bundle (Orvek.vst3) or, with --vst2, the VST2 library;
                        default: Orvek in ~/.vst3, /usr/local/lib/vst3, /usr/lib/vst3
                        (~/.vst, /usr/local/lib/vst, /usr/lib/vst with --vst2)
  --vst2                load the VST2 plug-in instead of the VST3 one
  -l, --list            print the plug-in's parameters: number, name, value, range
  NAME=VALUE, -s NAME=VALUE
                        set a parameter by name, in its own unit or by one of its
                        texts: "LF Gain=6", "HP Freq=80", special=on; "#ID=VALUE"
                        names it by the number --list shows ("#bpas=on" is VST3's
                        own bypass)
  --load-state FILE     apply a state saved by --save-state (before the settings)
  --save-state FILE     save the plug-in's state after the run

Rendering:
  -i, --input FILE      audio file to process (WAV, AIFF, FLAC, ... as libsndfile
                        reads them; mono or stereo, at the file's sample rate)
  -o, --output FILE     where the result goes, in the input's format
  --float               write the result as 32-bit float instead
  -b, --block N         block size in frames (1 to 65536; default 512)
  --precision 32|64     process 32-bit or 64-bit samples (default 32); --double = 64
  --progress, --no-progress
                        always or never show the progress bar (default: on a
                        terminal, once a render has run for two seconds)

Pictures:
  --plot FILE.png       magnitude response of the settings, 20 Hz to 20 kHz,
                        measured through the plug-in
  --plot-method impulse|sweep
                        an impulse (default) or a stepped sine sweep
  --rate HZ             sample rate of the measurement without --input (default 48000)
  --editor FILE.png     the editor showing the settings

Nothing is written unless the whole run succeeds. Exit status: 0 done, 1 error,
2 bad command line.
)";
}
