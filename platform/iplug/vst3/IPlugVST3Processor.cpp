// The component and processor side of IPlugVST3: bus arrangements, processing set-up and
// the block call.

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/vst3/IPlugVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

// The mutex is the one ProcessLocked holds for a whole block, so this cannot return in the middle
// of one. The argument is ignored: switching on and switching off do the same.
tresult PLUGIN_API IPlugVST3::setActive(TBool)
{
  // Waits for a block in progress to end.
  Lock lock(GetMutex());
  return kResultOk;
}

// Only the channel counts of the first input and output bus are negotiated; the speaker layout the
// host asks for is reduced to its count. A request for mono in and stereo out gives nIn = 1 and
// nOut = 2, and goes through only if LegalIO accepts that pair.
tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                                 int32 numOuts)
{
  // Every channel is disconnected before the request is checked, so a refused request leaves them
  // disconnected too. ConnectInputs and ConnectOutputs set the connections again from the buffers
  // of a block.
  SetInputChannelConnections(0, NInChannels(), false);
  SetOutputChannelConnections(0, NOutChannels(), false);
  if (numIns < 1 || !inputs || numOuts < 1 || !outputs) return kResultFalse;
  const int nIn = SpeakerArr::getChannelCount(inputs[0]);
  const int nOut = SpeakerArr::getChannelCount(outputs[0]);
  if (nIn < 1 || nOut < 1 || !LegalIO(nIn, nOut)) return kResultFalse;
  try {
    // A bus that already has the right width is kept as it is. The new bus is built before replace
    // is called, so when building it fails the old one is still in the list.
    if (const AudioBus* bus = audioInputs.at(0); bus && bus->getChannelCount() != nIn)
      audioInputs.replace(0, std::make_unique<AudioBus>("Input", kMain, kDefaultActive, SpeakerArr::forChannelCount(nIn)));
    if (const AudioBus* bus = audioOutputs.at(0); bus && bus->getChannelCount() != nOut)
      audioOutputs.replace(0,
                           std::make_unique<AudioBus>("Output", kMain, kDefaultActive, SpeakerArr::forChannelCount(nOut)));
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  // With more than one input bus the answer is a refusal even though the first buses have been
  // adapted by now; the host can read the resulting arrangement back.
  return numIns == 1 ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return (symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64) ? kResultOk : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  // The limit at 0 matters because of the cast: a latency of -1 would otherwise reach the host as
  // 4294967295 samples.
  return static_cast<uint32>(std::max(GetLatency(), 0));
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  // Both checks come before any setter, so a refused set-up changes nothing.
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk) return kResultFalse;
  // A rate that is not a positive number would leave every filter undefined.
  if (!std::isfinite(setup.sampleRate) || setup.sampleRate <= 0.0) return kInvalidArgument;
  // The host bypass stays as it is: clearing it here would drop a bypass that a loaded state
  // or the host set before processing was set up.
  try {
    // The reset follows the two setters so that it runs with the new rate and block size in place.
    // processSetup is stored last: if one of these calls runs out of memory, it still holds the
    // previous set-up.
    SetSampleRate(setup.sampleRate);
    SetBlockSize(setup.maxSamplesPerBlock);
    ResetForSampleRate();
    processSetup = setup;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return kResultOk;
}

// Reduces each queue to its last point and applies that for the whole block. Points at offsets 0,
// 64 and 200 with values 0.1, 0.5 and 0.9 give a single change to 0.9; the offset is read only
// because getPoint returns it. ProcessLocked calls this with the mutex held.
void IPlugVST3::ApplyParameterChanges(IParameterChanges* changes)
{
  if (!changes) return;
  const int32 nQueues = changes->getParameterCount();
  for (int32 q = 0; q < nQueues; ++q) {
    IParamValueQueue* queue = changes->getParameterData(q);
    if (!queue) continue;
    const int32 nPoints = queue->getPointCount();
    int32 sampleOffset = 0;
    ParamValue value = 0.0;
    // An empty queue or a failed read skips this parameter only; the queues after it are still
    // applied.
    if (nPoints < 1 || queue->getPoint(nPoints - 1, sampleOffset, value) != kResultOk) continue;
    ApplyHostParameterChange(queue->getParameterId(), value);
  }
}

void IPlugVST3::ApplyHostParameterChange(ParamID id, ParamValue value)
{
  if (id == kBypassParamId) {
    // A switch carried as a normalized value: exactly 0.5 still counts as off.
    mHostBypass.store(value > 0.5, std::memory_order_relaxed);
  } else if (id == kPresetParamId) {
    // The integer part of value x presets; compared as a double so that no value overflows.
    const double idx = std::floor(value * NPresets());
    if (idx >= 0.0 && idx < NPresets()) RestorePreset(static_cast<int>(idx));
  } else if (IParam* param = ParamForId(id)) {
    const int paramIdx = static_cast<int>(id);
    // The editor is given the value read back from the parameter, not the host's, so it shows what
    // the parameter holds after its own conversion. ApplyParameterChange comes last and works on
    // the stored value.
    param->SetNormalized(value);
    if (IGraphics* graphics = GetGUI()) graphics->SetParameterFromPlug(paramIdx, param->GetNormalized(), true);
    ApplyParameterChange(paramIdx);
  }
}

void IPlugVST3::ConnectInputs(const ProcessData& data)
{
  // Host buffer pointers belong to one block. Both arrays are cleared first so that no pointer of
  // an earlier block, or of the other sample size, survives.
  std::fill(mHostInputs32.begin(), mHostInputs32.end(), nullptr);
  std::fill(mHostInputs64.begin(), mHostInputs64.end(), nullptr);
  if (data.numInputs < 1 || !data.inputs) return;
  const AudioBusBuffers& bus = data.inputs[0];
  // The host may pass more channels than the plug-in has; the surplus is ignored. With 2 plug-in
  // inputs and a mono bus, n is 1: channel 0 is connected and channel 1 disconnected below.
  const int n = std::clamp(bus.numChannels, 0, NInChannels());
  for (int c = 0; c < n; ++c) {
    if (data.symbolicSampleSize == kSample64)
      mHostInputs64[static_cast<size_t>(c)] = bus.channelBuffers64 ? bus.channelBuffers64[c] : nullptr;
    else
      mHostInputs32[static_cast<size_t>(c)] = bus.channelBuffers32 ? bus.channelBuffers32[c] : nullptr;
  }
  SetInputChannelConnections(0, n, true);
  SetInputChannelConnections(n, NInChannels() - n, false);
}

// Lays the channels of all output buses end to end on the plug-in's channels. With two stereo
// buses and 4 outputs, channel 0 of the second bus becomes core channel 2.
void IPlugVST3::ConnectOutputs(ProcessData& data)
{
  std::fill(mHostOutputs32.begin(), mHostOutputs32.end(), nullptr);
  std::fill(mHostOutputs64.begin(), mHostOutputs64.end(), nullptr);
  int coreChannel = 0;
  const int nBuses = data.outputs ? std::max(data.numOutputs, 0) : 0;
  for (int b = 0; b < nBuses && coreChannel < NOutChannels(); ++b) {
    AudioBusBuffers& bus = data.outputs[b];
    const AudioBus* pluginBus = audioOutputs.at(b);
    const bool active = pluginBus && pluginBus->isActive();
    // Takes no more than the core channels still free, which keeps c inside the pointer arrays.
    const int n = std::min(std::max(bus.numChannels, 0), NOutChannels() - coreChannel);
    // An inactive bus still uses up its channels, so the buses after it keep their places; its
    // pointers stay null and its channels are marked disconnected.
    for (int k = 0; k < n; ++k, ++coreChannel) {
      const auto c = static_cast<size_t>(coreChannel);
      if (active && data.symbolicSampleSize == kSample64)
        mHostOutputs64[c] = bus.channelBuffers64 ? bus.channelBuffers64[k] : nullptr;
      else if (active)
        mHostOutputs32[c] = bus.channelBuffers32 ? bus.channelBuffers32[k] : nullptr;
      SetOutputChannelConnections(coreChannel, 1, active);
    }
    // What this block writes there is not silence.
    if (active && n > 0 && data.numSamples > 0) bus.silenceFlags = 0;
  }
  SetOutputChannelConnections(coreChannel, NOutChannels() - coreChannel, false);
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  // No exception may cross into the host, so whatever the block throws becomes an error code. The
  // lock in ProcessLocked has been released by then.
  try {
    return ProcessLocked(data);
  } catch (...) {
    return kInternalError;
  }
}

tresult IPlugVST3::ProcessLocked(ProcessData& data)
{
  Lock lock(GetMutex());
  // Copied, because the host's structure is only good for the duration of this call.
  if (data.processContext) {
    mProcessContext = *data.processContext;
    mHasProcessContext = true;
  }
  // Parameters go first so that the block is rendered with them; a bypass change that arrives with
  // this block already counts when the bypass flag is read below.
  ApplyParameterChanges(data.inputParameterChanges);
  ConnectInputs(data);
  ConnectOutputs(data);
  // Hosts also call with no samples just to deliver parameter changes. Those have been applied by
  // now, and there is nothing to render.
  if (data.numSamples < 1) return kResultOk;
  // The block's own sample size says what its buffers hold.
  const bool bypass = IsHostBypassed();
  if (data.symbolicSampleSize == kSample64)
    ProcessHostBlock(mHostInputs64.data(), NInChannels(), mHostOutputs64.data(), NOutChannels(), data.numSamples,
                     bypass);
  else if (data.symbolicSampleSize == kSample32)
    ProcessHostBlock(mHostInputs32.data(), NInChannels(), mHostOutputs32.data(), NOutChannels(), data.numSamples,
                     EOutputMode::kReplace, bypass);
  return kResultOk;
}
