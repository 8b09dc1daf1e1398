/*
 * Carries out one run of the host, from checked options to finished files. RunHost reserves the
 * outputs, reads the input, has LoadPlugin set up the plug-in, and then renders, plots, draws and
 * saves as asked. Each step writes to a temporary name handed out by OutputFiles, and a single
 * Commit at the end puts the results in place. Errors travel as exceptions past that Commit, so
 * their order matters: whatever can fail belongs before it.
 */
#include "tools/orvek-host/HostSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "tools/orvek-host/AudioFile.h"
#include "tools/orvek-host/EditorPicture.h"
#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/Interrupt.h"
#include "tools/orvek-host/OutputFiles.h"
#include "tools/orvek-host/ParameterAssignment.h"
#include "tools/orvek-host/ParameterTable.h"
#include "tools/orvek-host/PluginLocator.h"
#include "tools/orvek-host/Renderer.h"
#include "tools/orvek-host/ResponsePlot.h"
#include "tools/orvek-host/StateFile.h"

namespace {

constexpr double kPlotLowHz = 20.0;
constexpr double kPlotHighHz = 20000.0;

// Gives text such as "6 dB", or the display text alone for a parameter without units.
std::string ValueWithUnits(const ParameterInfo& p)
{
  return p.units.empty() ? p.display : p.display + " " + p.units;
}

// The result points into the vector passed in, so it is valid only while that vector lives and is
// not changed.
const ParameterInfo* FindById(const std::vector<ParameterInfo>& params, uint32_t id)
{
  for (const ParameterInfo& p : params)
    if (p.id == id) return &p;
  return nullptr;
}

// Settings are applied in order, so a later one for the same parameter wins. The parameter list is
// read anew for each, and again after the change, so the line printed shows the value as the
// plug-in reports it and not as it was typed.
void ApplySettings(PluginInstance& instance, const std::vector<std::string>& settings)
{
  for (const std::string& setting : settings) {
    const ParameterAssignment assignment = ParseAssignment(setting);
    const std::vector<ParameterInfo> params = instance.Parameters();
    // A reference into params, which therefore has to stay alive to the end of this pass.
    const ParameterInfo& param = FindParameter(params, assignment.name);
    const CheckedValue value = CheckValue(param, assignment.value);
    if (!instance.SetParameterFromText(param, value.text, value.isNumber, value.number))
      throw HostError(param.name + ": the plug-in does not take \"" + assignment.value + "\"");
    // The format's own bypass reaches the plug-in with the first block, so it reads back unchanged until then.
    const std::vector<ParameterInfo> after = instance.Parameters();
    const ParameterInfo* now = param.isHostBypass ? nullptr : FindById(after, param.id);
    std::printf("set %s%s = %s\n", param.name.c_str(), param.isHostBypass ? " (the format's own)" : "",
                now ? ValueWithUnits(*now).c_str() : value.text.c_str());
  }
}

std::string ChannelsText(int n) { return n == 1 ? "mono" : n == 2 ? "stereo" : std::to_string(n) + " channels"; }

// Builds the plot's caption: the state file without its folders, then the settings. For
// "presets/bright.bin" and "LF Gain=6" it reads "state bright.bin, LF Gain=6".
std::string SettingsSummary(const HostOptions& options)
{
  std::string text;
  if (!options.loadStatePath.empty()) {
    const size_t slash = options.loadStatePath.rfind('/');
    text = "state " + (slash == std::string::npos ? options.loadStatePath : options.loadStatePath.substr(slash + 1));
  }
  for (const std::string& setting : options.settings) {
    if (!text.empty()) text += ", ";
    const ParameterAssignment a = ParseAssignment(setting);
    text += a.name + "=" + a.value;
  }
  return text.empty() ? "default settings" : text;
}

// The plug-in instance with the state and the settings of the command line applied.
struct LoadedPlugin {
  // Declared before the instance on purpose: members are destroyed in reverse order, so the
  // instance goes while the module it came from still exists.
  std::unique_ptr<PluginModule> module;
  std::unique_ptr<PluginInstance> instance;
};

LoadedPlugin LoadPlugin(const HostOptions& options)
{
  // The state file is read before the plug-in loads, so a bad one fails before any work.
  PluginState loadedState;
  if (!options.loadStatePath.empty())
    loadedState = DecodeStateFile(ReadWholeFile(options.loadStatePath), options.loadStatePath);

  LoadedPlugin plugin;
  const std::string path = options.pluginPath.empty() ? FindInstalledPlugin(options.vst2) : options.pluginPath;
  plugin.module = options.vst2 ? LoadVst2Module(path) : LoadVst3Module(path);
  plugin.instance = plugin.module->CreateInstance();
  std::printf("plug-in: %s, %s\n", plugin.instance->Description().c_str(), path.c_str());

  if (!options.loadStatePath.empty()) {
    // Every kind other than kVst3 counts as a VST2 state. A mismatch is refused before LoadState,
    // so the plug-in is not handed the other format's data.
    const bool vst2State = loadedState.kind != PluginState::Kind::kVst3;
    if (vst2State != options.vst2)
      throw HostError(options.loadStatePath + " holds the state of the " + StateKindName(loadedState.kind) +
                      "; this run loads the " + plugin.module->FormatName() + " plug-in" +
                      (vst2State ? " (add --vst2)" : " (leave out --vst2)"));
    plugin.instance->LoadState(loadedState);
    std::printf("state loaded from %s\n", options.loadStatePath.c_str());
  }
  // Settings come after the state, so they override single values of it.
  ApplySettings(*plugin.instance, options.settings);
  return plugin;
}

// Renders the whole input in memory, then writes it to the temporary file. The text returned names
// the final path, since it is printed only after the commit. Limited samples give a warning and do
// not fail the run.
std::string RenderFile(const HostOptions& options, PluginInstance& instance, const AudioData& input, int outputFormat,
                       const std::string& temporary)
{
  ProgressBar progress("rendering", static_cast<double>(input.NFrames()), options.progress, ProgressBar::StandardError());
  const AudioData output = Render(instance, input, options.blockSize, options.sampleSize, progress);
  const int64_t limited = WriteAudioFile(temporary, output, outputFormat);
  if (limited > 0)
    std::fprintf(stderr, "orvek-host: warning: %lld samples were beyond full scale and were limited\n",
                 static_cast<long long>(limited));
  char numbers[128];
  // ReadAudioFile has refused rates of zero or less, so the division is sound: 96000 frames at
  // 48000 Hz give "2.00 s, 48000 Hz".
  std::snprintf(numbers, sizeof numbers, "%.2f s, %g Hz", static_cast<double>(input.NFrames()) / input.sampleRate,
                input.sampleRate);
  return "rendered " + options.inputPath + " (" + numbers + ", " + ChannelsText(input.NChannels()) + ") to " +
         options.outputPath + " (" + DescribeFormat(outputFormat) + "), " +
         (options.sampleSize == SampleSize::k64 ? "64" : "32") + "-bit processing, blocks of " +
         std::to_string(options.blockSize);
}

std::string PlotResponse(const HostOptions& options, PluginModule& module, const PluginState& state, double inputRate,
                         const std::string& temporary)
{
  MeasureOptions measure;
  measure.method = options.plotMethod;
  // With an input, the plot uses the file's rate, so it shows the response the render had;
  // otherwise --rate or the default applies.
  measure.sampleRate = !options.inputPath.empty() ? inputRate : options.sampleRate.value_or(kDefaultPlotRate);
  measure.blockSize = options.blockSize;
  measure.sampleSize = options.sampleSize;
  measure.lowHz = kPlotLowHz;
  // Stays 5 percent below half the sample rate: at 32000 Hz the plot ends at 0.95 * 16000 = 15200
  // Hz, while at 44100 Hz that limit is 20947.5 and the 20 kHz bound holds.
  measure.highHz = std::min(kPlotHighHz, 0.95 * measure.sampleRate / 2.0);
  // A second instance with the first one's state, so the measurement starts from silence.
  std::unique_ptr<PluginInstance> probe = module.CreateInstance();
  probe->LoadState(state);
  ProgressBar progress("measuring", 1.0, options.progress, ProgressBar::StandardError());
  const MeasuredResponse response = MeasureResponse(*probe, measure, [&](double f) { progress.Update(f); });
  progress.Finish();

  const bool impulse = options.plotMethod == MeasureMethod::kImpulse;
  char rate[32];
  std::snprintf(rate, sizeof rate, "%g Hz", measure.sampleRate);
  PlotText text;
  text.title = "Orvek magnitude response";
  text.details = std::string(module.FormatName()) + ", " + rate + ", measured with " +
                 (impulse ? "an impulse" : "a stepped sine sweep");
  text.settings = SettingsSummary(options);
  WriteResponsePlot(temporary, response, text);
  return "response plot " + options.plotPath + " (" + (impulse ? "impulse" : "stepped sine sweep") + ")";
}

} // namespace

// Returns 0 when everything was written; failures leave as exceptions. The input is read before
// the plug-in loads, so an unusable file or an impossible --float ends the run early.
int RunHost(const HostOptions& options)
{
  InstallInterruptHandler();
  OutputFiles outputs;
  // Every output is reserved before the work, so a bad destination fails at once.
  auto reserve = [&](const std::string& path) { return path.empty() ? std::string() : outputs.Reserve(path); };
  const std::string outputTemp = reserve(options.outputPath);
  const std::string plotTemp = reserve(options.plotPath);
  const std::string editorTemp = reserve(options.editorPath);
  const std::string stateTemp = reserve(options.saveStatePath);

  AudioData input;
  int outputFormat = 0;
  if (!options.inputPath.empty()) {
    input = ReadAudioFile(options.inputPath);
    outputFormat = OutputFormat(input.format, options.floatOutput);
  }
  LoadedPlugin plugin = LoadPlugin(options);
  if (options.list) PrintParameterTable(stdout, plugin.instance->Description(), plugin.instance->Parameters());

  std::vector<std::string> done;
  if (!options.outputPath.empty()) done.push_back(RenderFile(options, *plugin.instance, input, outputFormat, outputTemp));
  const bool needState = !options.plotPath.empty() || !options.saveStatePath.empty();
  // Taken once, after the render, and shared by the plot and the state file, so both describe the
  // same plug-in state. It is skipped when neither needs it.
  const PluginState state = needState ? plugin.instance->SaveState() : PluginState{};
  if (!options.plotPath.empty()) done.push_back(PlotResponse(options, *plugin.module, state, input.sampleRate, plotTemp));
  if (!options.editorPath.empty()) {
    WriteEditorPicture(editorTemp, plugin.instance->Parameters());
    done.push_back("editor picture " + options.editorPath);
  }
  if (!options.saveStatePath.empty()) {
    WriteWholeFile(stateTemp, EncodeStateFile(state));
    done.push_back("state " + options.saveStatePath);
  }

  // The last chance to stop on an interrupt before the files are put in place. The "wrote" lines
  // are held back until after the commit, so they are not printed for a run that failed.
  ThrowIfInterrupted();
  outputs.Commit();
  for (const std::string& line : done) std::printf("wrote %s\n", line.c_str());
  std::fflush(stdout);
  return 0;
}
