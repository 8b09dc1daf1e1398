#pragma once
// Scratch for designing a run of frames at once: the design parameters of every frame
// in, the coefficients of every frame out. Lives on the stack of the process call.

#include <cstdint>

namespace Dsp {

struct FrameBlock {
  static constexpr int Frames = 32;
  static constexpr int MaxParams = 5;
  // Designs work on this many frames at a time; a designer's count is a multiple of it.
  static constexpr int Lanes = 4;

  alignas(32) double param[MaxParams][Frames];
  alignas(32) double b0[Frames];
  alignas(32) double b1[Frames];
  alignas(32) double b2[Frames];
  alignas(32) double a1[Frames];
  alignas(32) double a2[Frames];
  // All ones for a frame whose parameters are all numbers; zero where the design
  // could not be made and the frame must keep the coefficients before it.
  alignas(32) std::int64_t valid[Frames];

  static constexpr int roundUpToLanes(int frames) { return (frames + Lanes - 1) / Lanes * Lanes; }
};

// Designs frames [0, count) of the block; count is a multiple of FrameBlock::Lanes.
using FrameDesigner = void (*)(FrameBlock& block, int count);

}  // namespace Dsp
