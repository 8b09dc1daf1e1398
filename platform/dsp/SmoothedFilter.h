#pragma once
// A filter that glides to every new parameter set instead of jumping. The first set
// takes effect at once; every later one starts a glide over the transition length (in
// processed samples) from the values reached so far, every design parameter moving in
// equal steps and the section being designed again for every frame. The glide advances
// only while the filter is processed, and the history is never touched by it.

#include "platform/dsp/BiquadCoefficients.h"
#include "platform/dsp/DesignDescriptor.h"
#include "platform/dsp/DirectFormII.h"
#include "platform/dsp/Filter.h"

namespace Dsp {

class SmoothedFilter : public Filter {
public:
  const char* getName() const override { return mDesign.name; }
  int getNumParams() const override { return mDesign.numParams; }
  ParamInfo getParamInfo(int index) const override;
  const Params& getParams() const override { return mTargets; }
  void setParams(const Params& params) override;
  void reset() override;
  void process(int numSamples, double* const* channels) override;

  int getTransitionSamples() const { return mTransitionSamples; }
  // The values the section is designed from at this moment.
  const Params& getReachedParams() const { return mReached; }
  // Samples of the current glide still to go; 0 when none is in progress.
  int getGlideRemaining() const { return mRemaining; }
  // The coefficients in force for the next frame.
  const BiquadCoefficients& getCoefficients() const { return mCoefficients; }

protected:
  // transitionSamples below 1 makes every setting take effect at once.
  SmoothedFilter(const DesignDescriptor& design, int transitionSamples);

private:
  void glide(int count, double* left, double* right);
  void holdUndesignedFrames(FrameBlock& block, int frames) const;

  const DesignDescriptor& mDesign;
  int mTransitionSamples;
  int mRemaining = 0;
  bool mIsSet = false;
  Params mTargets;
  Params mReached;
  BiquadCoefficients mCoefficients;  // designed from mReached
  // Designed from mTargets when they were set; when they could not be designed the
  // section keeps the coefficients it has at the end of the glide.
  BiquadCoefficients mTargetCoefficients;
  bool mTargetDesigned = false;
  DirectFormII mState;
};

}  // namespace Dsp
