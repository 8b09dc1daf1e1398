/*
 * Fixes the memory layout and method order through which a host drives audio processing. A
 * ProcessSetup announces the mode, sample size, largest block and rate, and then each process call
 * receives one ProcessData with the buffers and changes of that block. The static_asserts stop the
 * build if a field change would shift the layout the other side relies on.
 */
#pragma once
// Audio processing: bus arrangements, set-up and the block call.

#include <cstddef>

#include "platform/vst3sdk/interfaces/FUnknown.h"
#include "platform/vst3sdk/interfaces/IParameterChanges.h"
#include "platform/vst3sdk/interfaces/VstTypes.h"

namespace Steinberg::Vst {

class IEventList;

// Three 4-byte fields end at 12; the double needs 8-byte alignment, so 4 bytes of padding put it
// at 16.
struct ProcessSetup {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  SampleRate sampleRate;
};
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);

struct AudioBusBuffers {
  int32 numChannels;
  uint64 silenceFlags;
  // Both members share one pointer slot; symbolicSampleSize in ProcessData tells which of them is
  // valid.
  union {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, channelBuffers32) == 16);

// Transport and timing of a block. Kept as a copy only; nothing here reads its fields.
struct ProcessContext {
  alignas(8) uint8 bytes[112];
};
static_assert(sizeof(ProcessContext) == 112);

// Five 4-byte counts take 20 bytes and padding brings inputs to 24; seven pointers then make 80.
struct ProcessData {
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, processContext) == 72);

// Calls go through vtable slots, so reordering or inserting a method here breaks binary
// compatibility.
class IAudioProcessor : public FUnknown {
public:
  virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                SpeakerArrangement* outputs, int32 numOuts) = 0;
  virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
  virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
  virtual uint32 PLUGIN_API getLatencySamples() = 0;
  virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
  virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
  virtual tresult PLUGIN_API process(ProcessData& data) = 0;
  virtual uint32 PLUGIN_API getTailSamples() = 0;

  static constexpr InterfaceID iid = MakeInterfaceID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

} // namespace Steinberg::Vst
