/*
 * Holds the parameter indices, their names and ranges, and a separate list of definition steps. An
 * EOrvekParam value is both the parameter's index in the plug-in base and its row in kOrvekParams,
 * so enum and table must keep the same order. DefineParameters walks the steps and looks up the
 * row for each.
 */
#pragma once
// The parameter table: the one place where Orvek's parameters are defined. The
// constructor, every format layer (through the plug-in base) and the editor read it.

#include <array>

enum EOrvekParam {
  kHPFreq = 0,
  kLPFreq,
  kLFGain,
  kLFFreq,
  kLMFGain,
  kLMFFreq,
  kLMFQ,
  kHMFGain,
  kHMFFreq,
  kHMFQ,
  kHFGain,
  kHFFreq,
  kOutput,
  kBypass,
  kSpecial,
  kFace,
  kNumParams
};

struct OrvekParamDef {
  const char* name;
  // Selects InitBool, which takes just the name and whether the default is 0.5 or more; the range
  // fields then go unused.
  bool isSwitch;
  double defaultValue;
  double minValue;
  double maxValue;
  // Applied only where a kSetShape step exists, which is for the six frequencies. It is an
  // exponent on the normalised position: HMF Freq at 0.5 gives 600 + 6400 * 0.5^4 = 1000.
  double shape;
};

constexpr double kParamStep = 0.01;
constexpr const char* kParamLabel = "%";

// A missing row still compiles and leaves zeros and a null name at the end; a surplus row does not
// compile.
inline constexpr std::array<OrvekParamDef, kNumParams> kOrvekParams = {{
  {"HP Freq", false, 20.0, 20.0, 650.0, 2.5178},
  {"LP Freq", false, 20000.0, 500.0, 20000.0, 14.2511},
  {"LF Gain", false, 0.0, -12.0, 12.0, 1.0},
  {"LF Freq", false, 200.0, 25.0, 500.0, 1.4405},
  {"LMF Gain", false, 0.0, -12.0, 12.0, 1.0},
  {"LMF Freq", false, 1000.0, 200.0, 2500.0, 1.5235},
  {"LMF Q", false, 2.0, 0.1, 4.0, 1.0},
  {"HMF Gain", false, 0.0, -12.0, 12.0, 1.0},
  {"HMF Freq", false, 1000.0, 600.0, 7000.0, 4.0},
  {"HMF Q", false, 2.0, 0.1, 4.0, 1.0},
  {"HF Gain", false, 0.0, -12.0, 12.0, 1.0},
  {"HF Freq", false, 8000.0, 1500.0, 16000.0, 1.1575},
  {"Output", false, 0.0, -24.0, 12.0, 1.0},
  {"Bypass", true, 0.0, 0.0, 1.0, 1.0},
  {"special", true, 0.0, 0.0, 1.0, 1.0},
  {"face", true, 0.0, 0.0, 1.0, 1.0},
}};

// The order in which the constructor defines the parameters and sets display shapes.
struct OrvekParamStep {
  enum Kind { kDefine, kSetShape } kind;
  int param;
};

// Each parameter needs one kDefine step, and its kSetShape step, if it has one, comes later in the
// list.
inline constexpr OrvekParamStep kOrvekParamSteps[] = {
  {OrvekParamStep::kDefine, kLMFGain}, {OrvekParamStep::kDefine, kLMFFreq}, {OrvekParamStep::kSetShape, kLMFFreq},
  {OrvekParamStep::kDefine, kLMFQ},    {OrvekParamStep::kDefine, kBypass},  {OrvekParamStep::kDefine, kSpecial},
  {OrvekParamStep::kDefine, kFace},    {OrvekParamStep::kDefine, kHMFGain}, {OrvekParamStep::kDefine, kHMFFreq},
  {OrvekParamStep::kSetShape, kHMFFreq}, {OrvekParamStep::kDefine, kHMFQ}, {OrvekParamStep::kDefine, kLFGain},
  {OrvekParamStep::kDefine, kLFFreq},  {OrvekParamStep::kSetShape, kLFFreq}, {OrvekParamStep::kDefine, kHFGain},
  {OrvekParamStep::kDefine, kHFFreq},  {OrvekParamStep::kSetShape, kHFFreq}, {OrvekParamStep::kDefine, kLPFreq},
  {OrvekParamStep::kDefine, kHPFreq},  {OrvekParamStep::kSetShape, kHPFreq}, {OrvekParamStep::kSetShape, kLPFreq},
  {OrvekParamStep::kDefine, kOutput},
};
