/*
 * Owns the sample memory for process calls and describes it in VST 3 structures. A bus keeps its
 * channels' buffers, an array of pointers to them and an AudioBusBuffers referring to that array;
 * a block groups input and output buses. A test fills the samples, passes Data() to the plug-in,
 * then reads the samples back from the buses and the bus description from OutBuffersSeen().
 */
#pragma once
// Audio buffers of one block as the test host hands them over: buses of channels, each
// channel its own buffer, wrapped in the format's ProcessData.

#include <random>
#include <vector>

#include "platform/vst3sdk/interfaces/IAudioProcessor.h"

namespace vst3host {

template <class Sample>
class HostBus {
public:
  // spare channels have buffers and pointers behind the announced ones, which a plug-in
  // must not touch.
  HostBus(int nChannels, int nFrames, int spareChannels = 0)
    : mChannels(static_cast<size_t>(nChannels + spareChannels), std::vector<Sample>(static_cast<size_t>(nFrames)))
  {
    // Spare channels get pointers too: with 2 channels and 1 spare there are 3 buffers and 3
    // pointers, while numChannels says 2.
    for (auto& channel : mChannels) mPtrs.push_back(channel.data());
    mBuffers.numChannels = nChannels;
    mBuffers.silenceFlags = 0;
    SetPointers(mPtrs.empty() ? nullptr : mPtrs.data());
  }
  HostBus(const HostBus&) = delete;
  HostBus& operator=(const HostBus&) = delete;
  // Moving is sound because a moved vector keeps its heap storage, so mPtrs and the pointer inside
  // mBuffers still lead to the same samples. HostAudioBlock depends on this when its bus vectors
  // grow. A copy would point into the source's buffers.
  HostBus(HostBus&&) = default;

  std::vector<Sample>& Channel(int c) { return mChannels[static_cast<size_t>(c)]; }
  int NBuffers() const { return static_cast<int>(mChannels.size()); }
  Steinberg::Vst::AudioBusBuffers& Buffers() { return mBuffers; }
  // Hands the plug-in no channel pointers at all.
  void DropPointers() { SetPointers(nullptr); }
  // Covers spare channels as well, so a test can fill with a known value and later look for writes
  // behind the announced channels.
  void Fill(Sample value)
  {
    for (auto& channel : mChannels) std::fill(channel.begin(), channel.end(), value);
  }

private:
  void SetPointers(Sample** ptrs)
  {
    if constexpr (sizeof(Sample) == sizeof(double))
      mBuffers.channelBuffers64 = ptrs;
    else
      mBuffers.channelBuffers32 = ptrs;
  }

  std::vector<std::vector<Sample>> mChannels;
  std::vector<Sample*> mPtrs;
  Steinberg::Vst::AudioBusBuffers mBuffers{};
};

template <class Sample>
class HostAudioBlock {
public:
  static constexpr Steinberg::int32 kSampleSize =
    sizeof(Sample) == sizeof(double) ? Steinberg::Vst::kSample64 : Steinberg::Vst::kSample32;

  HostAudioBlock(int nFrames, const std::vector<int>& inputChannels, const std::vector<int>& outputChannels,
                 int spareChannels = 0)
    : mFrames(nFrames)
  {
    for (int n : inputChannels) mIns.emplace_back(n, nFrames, spareChannels);
    for (int n : outputChannels) mOuts.emplace_back(n, nFrames, spareChannels);
  }

  int Frames() const { return mFrames; }
  HostBus<Sample>& In(int bus) { return mIns[static_cast<size_t>(bus)]; }
  HostBus<Sample>& Out(int bus) { return mOuts[static_cast<size_t>(bus)]; }

  void FillInputsWithNoise(unsigned seed)
  {
    // The same seed and block shape give the same samples, so two runs can be compared. Spare
    // input channels get noise too.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (auto& bus : mIns)
      for (int c = 0; c < bus.NBuffers(); ++c)
        for (Sample& s : bus.Channel(c)) s = static_cast<Sample>(dist(rng));
  }
  void FillOutputs(Sample value)
  {
    for (auto& bus : mOuts) bus.Fill(value);
  }

  // The block's ProcessData; rebuilt on every call so that it points at current buffers.
  Steinberg::Vst::ProcessData& Data(Steinberg::Vst::IParameterChanges* changes = nullptr)
  {
    mInBuffers.clear();
    mOutBuffers.clear();
    // These are copies of the bus descriptions: a plug-in's change to silenceFlags lands here and
    // not in the HostBus, and the next call to Data() overwrites it.
    for (auto& bus : mIns) mInBuffers.push_back(bus.Buffers());
    for (auto& bus : mOuts) mOutBuffers.push_back(bus.Buffers());
    mData = Steinberg::Vst::ProcessData{};
    mData.processMode = Steinberg::Vst::kRealtime;
    mData.symbolicSampleSize = kSampleSize;
    mData.numSamples = mFrames;
    mData.numInputs = static_cast<Steinberg::int32>(mIns.size());
    mData.numOutputs = static_cast<Steinberg::int32>(mOuts.size());
    mData.inputs = mInBuffers.empty() ? nullptr : mInBuffers.data();
    mData.outputs = mOutBuffers.empty() ? nullptr : mOutBuffers.data();
    mData.inputParameterChanges = changes;
    return mData;
  }

  // Valid only after Data() has filled mOutBuffers; before that there is no element to index.
  const Steinberg::Vst::AudioBusBuffers& OutBuffersSeen(int bus) const { return mOutBuffers[static_cast<size_t>(bus)]; }

private:
  int mFrames;
  std::vector<HostBus<Sample>> mIns;
  std::vector<HostBus<Sample>> mOuts;
  std::vector<Steinberg::Vst::AudioBusBuffers> mInBuffers;
  std::vector<Steinberg::Vst::AudioBusBuffers> mOutBuffers;
  Steinberg::Vst::ProcessData mData{};
};

} // namespace vst3host
