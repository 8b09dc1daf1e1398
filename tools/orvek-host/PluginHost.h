#pragma once
// What orvek-host needs from a loaded plug-in, whatever its format. A PluginModule is the
// loaded library; each PluginInstance is one plug-in object made by it, driven through the
// format's own calls exactly as a DAW drives it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class SampleSize { k32, k64 };

struct ParameterInfo {
  uint32_t id = 0;          // the format's own parameter number
  std::string idText;       // how the listing shows the number and '#' selects it
  std::string name;
  std::string units;
  double normalized = 0.0;  // current value as the host sees it
  std::string display;      // display text of the current value
  double minValue = 0.0;    // plain range
  double maxValue = 1.0;
  bool rangeKnown = true;
  int stepCount = 0;        // 0 continuous, n > 0 for n + 1 distinct values
  std::vector<std::string> valueTexts;  // display texts of the steps of a stepped parameter
  bool isHostBypass = false;            // the format's own bypass, not one of the plug-in's parameters
  bool isProgramChange = false;
};

// A saved state as the format hands it out; `kind` tells which format and which calls made it.
struct PluginState {
  enum class Kind : uint32_t { kVst3 = 1, kVst2Chunk = 2, kVst2Parameters = 3 };
  Kind kind = Kind::kVst3;
  std::vector<std::vector<uint8_t>> sections;  // VST3: component state, controller state
};

struct ProcessSetup {
  double sampleRate = 48000.0;
  int maxBlockSize = 512;
  int channels = 2;
  SampleSize sampleSize = SampleSize::k32;
};

class PluginInstance {
public:
  virtual ~PluginInstance() = default;

  // Name, maker and version as the plug-in reports them.
  virtual std::string Description() = 0;
  virtual std::vector<ParameterInfo> Parameters() = 0;
  // Sets one parameter from the user's text: a number in the parameter's own unit or one of its
  // display texts. The caller has checked the range; false when the plug-in refuses the text.
  virtual bool SetParameterFromText(const ParameterInfo& param, const std::string& text, bool isNumber,
                                    double number) = 0;

  // Sets up processing and starts it. Throws HostError when the plug-in refuses the set-up.
  virtual void Start(const ProcessSetup& setup) = 0;
  // One block of at most maxBlockSize frames, one buffer per channel of the set-up.
  virtual void Process(const double* const* inputs, double* const* outputs, int nFrames) = 0;
  virtual void Stop() = 0;

  virtual PluginState SaveState() = 0;
  // Throws HostError when the state is not one this format reads, or the plug-in refuses it.
  virtual void LoadState(const PluginState& state) = 0;
};

class PluginModule {
public:
  virtual ~PluginModule() = default;
  virtual const char* FormatName() const = 0;
  // Throws HostError when the plug-in makes no instance.
  virtual std::unique_ptr<PluginInstance> CreateInstance() = 0;
};

// Loads the VST3 bundle (NAME.vst3 or the .so inside it) or the VST2 shared library at path.
std::unique_ptr<PluginModule> LoadVst3Module(const std::string& path);
std::unique_ptr<PluginModule> LoadVst2Module(const std::string& path);
