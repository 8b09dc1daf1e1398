/*
 * Builds the equalizer object in stages and runs its audio. The constructor defines the parameters
 * first, then the editor, the preset and the filters. ProcessBlock copies the input to the output,
 * runs the filters over it in place and in series, then applies output gain and polarity, reading
 * the switches and the output level anew for each block.
 */
#include "core/Orvek.h"

#include <cmath>
#include <cstring>

#include "platform/dsp/DspFilters.h"

Orvek::Orvek(IPlugInstanceInfo instanceInfo)
  : OrvekFormatBase(instanceInfo, kNumParams, OrvekIdentity::kChannelIO, OrvekIdentity::kNumPresets,
                    OrvekIdentity::kEffectName, OrvekIdentity::kProductName, OrvekIdentity::kMfrName,
                    OrvekIdentity::kVersion, OrvekIdentity::kUniqueID, OrvekIdentity::kMfrID,
                    OrvekIdentity::kLatency, false, false, false, 0)
{
  // Parameters come first: CreateFilters reads their values, and the editor's controls name them
  // by index.
  DefineParameters();
  BuildEditor();
  MakeDefaultPreset("-", 1);
  CreateFilters();
}

// Defined here because unique_ptr needs the complete Dsp::Filter to delete it, and the header only
// declares that class.
Orvek::~Orvek()
{
  lowMidBell.reset();
  highMidBell.reset();
  lowShelf.reset();
  highShelf.reset();
  highShelfBell.reset();
  lowShelfBell.reset();
  highMidBand.reset();
  lowMidBand.reset();
  lowPass.reset();
  highPass.reset();
}

void Orvek::DefineParameters()
{
  for (const OrvekParamStep& step : kOrvekParamSteps) {
    const OrvekParamDef& def = kOrvekParams[static_cast<size_t>(step.param)];
    IParam* param = GetParam(step.param);
    if (step.kind == OrvekParamStep::kSetShape)
      param->SetShape(def.shape);
    else if (def.isSwitch)
      param->InitBool(def.name, def.defaultValue >= 0.5);
    else
      param->InitDouble(def.name, def.defaultValue, def.minValue, def.maxValue, kParamStep, kParamLabel);
  }
}

void Orvek::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  if (nFrames <= 0) return;
  const size_t bytes = sizeof(double) * static_cast<size_t>(nFrames);
  // The filters work in place on the outputs. A host may pass one buffer as both, and memcpy from
  // a buffer to itself is undefined, hence the test.
  for (int c = 0; c < 2; ++c)
    if (outputs[c] != inputs[c]) std::memcpy(outputs[c], inputs[c], bytes);

  highPass->process(nFrames, outputs);
  lowPass->process(nFrames, outputs);
  lowShelf->process(nFrames, outputs);
  lowShelfBell->process(nFrames, outputs);
  lowMidBell->process(nFrames, outputs);
  if (Value(kSpecial) >= 0.5) lowMidBand->process(nFrames, outputs);
  highMidBell->process(nFrames, outputs);
  if (Value(kSpecial) >= 0.5) highMidBand->process(nFrames, outputs);
  highShelf->process(nFrames, outputs);
  highShelfBell->process(nFrames, outputs);

  // ln(10)/20 to 13 digits. "Output" cannot change inside a block (the mutex is held), so
  // the per-sample factor is the same for the whole block.
  const double gain = std::exp(Value(kOutput) * 0.1151292546497);
  // Output at 6 with face on gives a gain of 1.995 and a factor of -1.995; at 0 with face off the
  // factor is exactly 1 and the loop is skipped.
  const double polarity = Value(kFace) >= 0.5 ? -1.0 : 1.0;
  const double factor = gain * polarity;
  if (factor != 1.0)
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < nFrames; ++i) outputs[c][i] = outputs[c][i] * gain * polarity;

  if (Value(kBypass) >= 0.5)
    for (int c = 0; c < 2; ++c)
      if (outputs[c] != inputs[c]) std::memcpy(outputs[c], inputs[c], bytes);
}
