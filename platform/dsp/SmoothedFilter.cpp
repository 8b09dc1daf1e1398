/*
 * Runs two channels through a filter section while its design parameters move to new targets.
 * setParams designs the target section and starts a countdown. process spends that countdown in
 * glide, which steps the parameters, designs a block of per-frame sections and filters with them,
 * then runs the rest of the buffer on one fixed section. mCoefficients carries the current section
 * from block to block and from call to call.
 */
#include "platform/dsp/SmoothedFilter.h"

#include <algorithm>
#include <cstdint>

namespace Dsp {
namespace {

// Moves every value reached by its step once per frame and records it for the frame.
// The parameter count is fixed per instantiation so the values stay in registers.
template <int NumParams>
void advanceFixed(Params& reached, const double* step, FrameBlock& block, int frames) {
  double value[NumParams];
  for (int j = 0; j < NumParams; ++j) value[j] = reached[j];
  for (int k = 0; k < frames; ++k) {
    for (int j = 0; j < NumParams; ++j) {
      // The step comes before the recording, so a glide from 0 to 8 over 4 frames gives 2, 4, 6, 8
      // and its last frame is on the target.
      value[j] += step[j];
      block.param[j][k] = value[j];
    }
  }
  for (int j = 0; j < NumParams; ++j) reached[j] = value[j];
}

void advance(int numParams, Params& reached, const double* step, FrameBlock& block, int frames) {
  switch (numParams) {
    case 3: return advanceFixed<3>(reached, step, block, frames);
    case 4: return advanceFixed<4>(reached, step, block, frames);
    case 5: return advanceFixed<5>(reached, step, block, frames);
    default:
      for (int k = 0; k < frames; ++k) {
        for (int j = 0; j < numParams; ++j) {
          reached[j] += step[j];
          block.param[j][k] = reached[j];
        }
      }
  }
}

}  // namespace

SmoothedFilter::SmoothedFilter(const DesignDescriptor& design, int transitionSamples)
    : mDesign(design), mTransitionSamples(std::max(transitionSamples, 0)) {
  mTargets = getDefaultParams();
  mReached = mTargets;
  if (const std::optional<BiquadCoefficients> designed = designCoefficients(mDesign, mTargets))
    mCoefficients = *designed;
  // mIsSet is still false here, so the first setParams jumps from these defaults instead of
  // gliding.
  mTargetCoefficients = mCoefficients;
}

ParamInfo SmoothedFilter::getParamInfo(int index) const {
  if (index < 0 || index >= mDesign.numParams) return {"", 0.0};
  return mDesign.params[index];
}

void SmoothedFilter::setParams(const Params& params) {
  mTargets = params;
  const std::optional<BiquadCoefficients> designed = designCoefficients(mDesign, mTargets);
  mTargetDesigned = designed.has_value();
  // A failed design leaves the old target section in place, and mTargetDesigned keeps it from
  // being applied.
  if (mTargetDesigned) mTargetCoefficients = *designed;
  if (!mIsSet || mTransitionSamples == 0) {
    mIsSet = true;
    mReached = mTargets;
    mRemaining = 0;
    if (mTargetDesigned) mCoefficients = mTargetCoefficients;
    return;
  }
  // A change during a glide restarts the full length from mReached, so the parameters do not jump.
  mRemaining = mTransitionSamples;
}

void SmoothedFilter::reset() { mState.reset(); }

void SmoothedFilter::process(int numSamples, double* const* channels) {
  if (numSamples <= 0 || channels == nullptr || channels[0] == nullptr || channels[1] == nullptr) return;
  double* left = channels[0];
  double* right = channels[1];
  const int gliding = std::min(numSamples, mRemaining);
  if (gliding > 0) {
    glide(gliding, left, right);
    mRemaining -= gliding;
    if (mRemaining == 0) {
      // Repeated addition gathers rounding error, so the end of the glide takes the exact targets
      // and the section designed from them.
      mReached = mTargets;
      if (mTargetDesigned) mCoefficients = mTargetCoefficients;
    }
  }
  // Must follow the glide, whose final section it uses; the count is 0 when the glide fills the
  // buffer.
  mState.process(mCoefficients, mDesign.firstOrder, numSamples - gliding, left + gliding, right + gliding);
}

// A frame that could not be designed keeps the section of the frame before it.
void SmoothedFilter::holdUndesignedFrames(FrameBlock& block, int frames) const {
  std::int64_t allValid = -1;
  for (int k = 0; k < frames; ++k) allValid &= block.valid[k];
  if (allValid != 0) return;
  // glide updates mCoefficients only after this call, so it still holds the section before this
  // block, which covers an undesigned frame 0.
  BiquadCoefficients previous = mCoefficients;
  for (int k = 0; k < frames; ++k) {
    if (block.valid[k] == 0) {
      block.b0[k] = previous.b0;
      block.b1[k] = previous.b1;
      block.b2[k] = previous.b2;
      block.a1[k] = previous.a1;
      block.a2[k] = previous.a2;
    } else {
      previous = {block.b0[k], block.b1[k], block.b2[k], block.a1[k], block.a2[k]};
    }
  }
}

void SmoothedFilter::glide(int count, double* left, double* right) {
  const int numParams = mDesign.numParams;
  // process lowers mRemaining only after glide returns, so the step stays the same across calls: 0
  // to 8 over 4 samples steps by 2, and after 2 samples (8 - 4) / 2 is 2 again.
  const double inverseRemaining = 1.0 / mRemaining;
  double step[FrameBlock::MaxParams];
  bool moving = false;
  for (int j = 0; j < numParams; ++j) {
    step[j] = (mTargets[j] - mReached[j]) * inverseRemaining;
    moving = moving || step[j] != 0.0;  // NaN counts as moving
  }
  if (!moving) {
    // The values reached stay put, so every frame would be designed as now.
    mState.process(mCoefficients, mDesign.firstOrder, count, left, right);
    return;
  }
  FrameBlock block;
  for (int done = 0; done < count;) {
    const int frames = std::min(count - done, FrameBlock::Frames);
    advance(numParams, mReached, step, block, frames);
    const int designed = FrameBlock::roundUpToLanes(frames);
    // Frames are designed in whole groups of lanes, so the spare lanes repeat the last frame's
    // parameters instead of holding unset values; their sections are not filtered with.
    for (int k = frames; k < designed; ++k)
      for (int j = 0; j < numParams; ++j) block.param[j][k] = block.param[j][frames - 1];
    mDesign.designFrames(block, designed);
    holdUndesignedFrames(block, frames);
    const int last = frames - 1;
    mCoefficients = {block.b0[last], block.b1[last], block.b2[last], block.a1[last], block.a2[last]};
    mState.process(block, mDesign.firstOrder, frames, left + done, right + done);
    done += frames;
  }
}

}  // namespace Dsp
