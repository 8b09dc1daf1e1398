#pragma once
// Orvek: the equalizer. One object per plug-in instance; the deliverable's build picks its format base.

#include <memory>

#include "core/OrvekFormatBase.h"
#include "core/OrvekIdentity.h"
#include "core/OrvekParams.h"

namespace Dsp {
class Filter;
}

class Orvek : public OrvekFormatBase {
public:
  static constexpr int kVersion = OrvekIdentity::kVersion;
  static constexpr int kTransitionSamples = 512;
  static constexpr int kBandTransitionSamples = 1024;

  explicit Orvek(IPlugInstanceInfo instanceInfo);
  ~Orvek() override;

  // Any thread, under the plug-in mutex (taken here): pushes the host's rate into every filter.
  void ResetForSampleRate() override;
  // Any thread, under the plug-in mutex (taken here): turns one stored value into filter settings.
  void ApplyParameterChange(int paramIdx) override;
  // Audio thread, with the plug-in mutex held by the framework.
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override;

private:
  // Read-only view of the filter bank for tests.
  friend struct OrvekInspector;

  void DefineParameters();
  void BuildEditor();
  void CreateFilters();

  double Value(int paramIdx) const { return GetParam(paramIdx)->Value(); }
  double Normalized(int paramIdx) const { return GetParam(paramIdx)->GetNormalized(); }

  std::unique_ptr<Dsp::Filter> lowMidBell;
  std::unique_ptr<Dsp::Filter> highMidBell;
  std::unique_ptr<Dsp::Filter> lowMidBand;
  std::unique_ptr<Dsp::Filter> highMidBand;
  std::unique_ptr<Dsp::Filter> lowShelf;
  std::unique_ptr<Dsp::Filter> highShelf;
  std::unique_ptr<Dsp::Filter> lowPass;
  std::unique_ptr<Dsp::Filter> highPass;
  std::unique_ptr<Dsp::Filter> lowShelfBell;
  std::unique_ptr<Dsp::Filter> highShelfBell;
};
