/*
 * Drives one VST3 class as a host does. Create makes the component, its processor and its
 * controller and joins the last if it is a separate object; Start settles channels and sample size
 * and activates the plug-in, Process runs blocks, and ReleaseAll takes everything down. A
 * parameter change reaches the controller at once but waits in mChanges until a block brings it to
 * the processor. SaveState therefore first pushes waiting changes through a block of silence, and
 * LoadState discards them.
 */
#include "tools/orvek-host/Vst3Instance.h"

#include <algorithm>
#include <cstring>

#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/ParameterAssignment.h"
#include "tools/orvek-host/Utf16.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Blocks of silence that carry changes nobody has processed yet, such as before a state save.
constexpr int32 kFlushFrames = 64;
// More would mean a broken answer, not a plug-in.
constexpr int32 kMaxParameters = 100000;
// Counts steps, not texts: 64 steps still list 65 texts, and 65 steps list none.
constexpr int32 kMaxListedSteps = 64;

std::string ResultText(tresult result)
{
  switch (result) {
  case kNoInterface: return "no interface";
  case kResultOk: return "ok";
  case kResultFalse: return "false";
  case kInvalidArgument: return "invalid argument";
  case kNotImplemented: return "not implemented";
  case kInternalError: return "internal error";
  case kNotInitialized: return "not initialised";
  case kOutOfMemory: return "out of memory";
  default: return "result " + std::to_string(result);
  }
}

// 'bpas' and the like as their four characters, everything else as its number.
std::string ParamIdText(ParamID id)
{
  // Below this value the top byte is zero, so the id cannot be four characters. 0x62706173 gives
  // 62, 70, 61, 73, which is "bpas"; one byte that is no letter or digit turns the whole id into a
  // number.
  if (id >= 0x01000000) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
      const char c = static_cast<char>((id >> shift) & 0xFF);
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::to_string(id);
      text += c;
    }
    return text;
  }
  return std::to_string(id);
}

// A pointer obtained here carries a reference of its own, which the caller has to give back
// through Release. A null object gives null.
template <class Interface>
Interface* Query(FUnknown* object)
{
  void* obj = nullptr;
  if (!object || object->queryInterface(Interface::iid, &obj) != kResultOk) return nullptr;
  return static_cast<Interface*>(obj);
}

// Takes the pointer by reference and nulls it, so releasing twice does nothing the second time.
template <class Interface>
void Release(Interface*& object)
{
  if (object) object->release();
  object = nullptr;
}

} // namespace

// The factory belongs to the module, so it goes before the module's exit function runs. Instances
// hold a share of this object, which puts both steps after the last instance is gone.
Vst3Library::~Vst3Library()
{
  if (factory) factory->release();
  if (moduleExit) moduleExit();
}

// The destructor does not run when a constructor throws, so whatever Create had made by then is
// released here.
Vst3Instance::Vst3Instance(std::shared_ptr<Vst3Library> library) : mLibrary(std::move(library))
{
  try {
    Create();
  } catch (...) {
    ReleaseAll();
    throw;
  }
}

Vst3Instance::~Vst3Instance()
{
  try {
    if (mStarted) Stop();
  } catch (const HostError&) {
    // Ending anyway; the plug-in's refusal changes nothing now.
  }
  // Comes after Stop, which still needs the processor and the component.
  ReleaseAll();
}

// The order follows the interface: initialise the component, find or make the controller, connect
// the two, hand over the state. The two initialized flags record how far this got, and ReleaseAll
// terminates only what they mark.
void Vst3Instance::Create()
{
  void* obj = nullptr;
  const tresult created = mLibrary->factory->createInstance(mLibrary->classId, IComponent::iid, &obj);
  if (created != kResultOk || !obj)
    throw HostError("the plug-in made no instance of \"" + mLibrary->className + "\" (" + ResultText(created) + ")");
  mComponent = static_cast<IComponent*>(obj);
  // A second interface of the component, with its own reference, so it is released separately.
  mProcessor = Query<IAudioProcessor>(mComponent);
  if (!mProcessor) throw HostError("the plug-in's component has no audio processor");
  const tresult initialized = mComponent->initialize(&mHostApplication);
  if (initialized != kResultOk) throw HostError("the plug-in failed to initialise (" + ResultText(initialized) + ")");
  mComponentInitialized = true;

  // When the component answers this itself, one object plays both parts: mSeparateController stays
  // false, and the object is neither initialised nor terminated a second time.
  mController = Query<IEditController>(mComponent);
  if (!mController) {
    // A component with its own controller class, made and joined as DAWs do.
    TUID controllerId = {};
    if (mComponent->getControllerClassId(controllerId) != kResultOk)
      throw HostError("the plug-in has no edit controller");
    obj = nullptr;
    const tresult made = mLibrary->factory->createInstance(controllerId, IEditController::iid, &obj);
    if (made != kResultOk || !obj) throw HostError("the plug-in made no edit controller (" + ResultText(made) + ")");
    mController = static_cast<IEditController*>(obj);
    mSeparateController = true;
    const tresult controllerInitialized = mController->initialize(&mHostApplication);
    if (controllerInitialized != kResultOk)
      throw HostError("the plug-in's edit controller failed to initialise (" + ResultText(controllerInitialized) + ")");
    mControllerInitialized = true;
    mComponentConnection = Query<IConnectionPoint>(mComponent);
    mControllerConnection = Query<IConnectionPoint>(mController);
    // Messages need both ends, so with one of them missing neither is connected.
    if (mComponentConnection && mControllerConnection) {
      mComponentConnection->connect(mControllerConnection);
      mControllerConnection->connect(mComponentConnection);
    }
    Vst3Host::MemoryStream componentState;
    if (mComponent->getState(&componentState) == kResultOk) {
      // getState left the position behind the last byte written; without the rewind the controller
      // would find nothing to read.
      componentState.seek(0, IBStream::kIBSeekSet, nullptr);
      mController->setComponentState(&componentState);
    }
  }
  mController->setComponentHandler(&mComponentHandler);

  // Start and Process work with one input and one output bus, so both must exist.
  if (mComponent->getBusCount(kAudio, kInput) < 1 || mComponent->getBusCount(kAudio, kOutput) < 1)
    throw HostError("the plug-in has no audio input or no audio output");
}

// Undoes Create roughly in reverse. Each step tests for what it needs, so this also works after
// Create stopped halfway, and a second call finds nothing left to do.
void Vst3Instance::ReleaseAll()
{
  // The handler is a member of this instance, so the controller must let go of it before the
  // instance ends.
  if (mController) mController->setComponentHandler(nullptr);
  if (mComponentConnection && mControllerConnection) {
    mComponentConnection->disconnect(mControllerConnection);
    mControllerConnection->disconnect(mComponentConnection);
  }
  Release(mComponentConnection);
  Release(mControllerConnection);
  // A controller that is the component itself is terminated once, below, through the component.
  if (mSeparateController && mControllerInitialized) mController->terminate();
  Release(mController);
  Release(mProcessor);
  if (mComponentInitialized) mComponent->terminate();
  Release(mComponent);
  mComponentInitialized = mControllerInitialized = false;
}

std::string Vst3Instance::Description()
{
  std::string text = mLibrary->className;
  if (!mLibrary->version.empty()) text += " " + mLibrary->version;
  if (!mLibrary->vendor.empty()) text += " by " + mLibrary->vendor;
  return text + " (VST3)";
}

// Reports through ok whether the plug-in gave a text; on a refusal the result is empty.
std::string Vst3Instance::ParameterText(ParamID id, double normalized, bool& ok)
{
  String128 text = {};
  ok = mController->getParamStringByValue(id, normalized, text) == kResultOk;
  return ok ? Utf16ToUtf8(text, 128) : std::string();
}

// Entries the controller refuses are left out, so a position in the result need not be the
// controller's index. Later calls go by id.
std::vector<::ParameterInfo> Vst3Instance::Parameters()
{
  std::vector<::ParameterInfo> params;
  const int32 count = std::clamp(mController->getParameterCount(), 0, kMaxParameters);
  for (int32 i = 0; i < count; ++i) {
    Vst::ParameterInfo info{};
    if (mController->getParameterInfo(i, info) != kResultOk) continue;
    ::ParameterInfo p;
    p.id = info.id;
    p.idText = ParamIdText(info.id);
    p.name = Utf16ToUtf8(info.title, 128);
    p.units = Utf16ToUtf8(info.units, 128);
    p.stepCount = std::max(0, info.stepCount);
    p.isHostBypass = (info.flags & Vst::ParameterInfo::kIsBypass) != 0;
    p.isProgramChange = (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0;
    // The controller's value, which already includes changes still waiting for a block.
    p.normalized = mController->getParamNormalized(info.id);
    // The ends of the range are the same whether the plug-in maps linearly or shaped.
    p.minValue = mController->normalizedParamToPlain(info.id, 0.0);
    p.maxValue = mController->normalizedParamToPlain(info.id, 1.0);
    bool ok = false;
    p.display = ParameterText(info.id, p.normalized, ok);
    // Without a text from the plug-in, the plain value is shown as a number.
    if (!ok) p.display = FormatNumber(mController->normalizedParamToPlain(info.id, p.normalized));
    // Position k of n steps is k / n: two steps ask for 0, 0.5 and 1. ok still carries the answer
    // for the display text, so a plug-in that refused that is not asked again. One refusal drops
    // the whole list, so that the index of a text always equals its step.
    if (p.stepCount > 0 && p.stepCount <= kMaxListedSteps) {
      for (int32 k = 0; k <= p.stepCount && ok; ++k)
        p.valueTexts.push_back(ParameterText(info.id, static_cast<double>(k) / p.stepCount, ok));
      if (!ok) p.valueTexts.clear();
    }
    params.push_back(std::move(p));
  }
  return params;
}

// The plug-in does the conversion for numbers and texts alike. On false, neither the controller
// nor mChanges has been touched.
bool Vst3Instance::SetParameterFromText(const ::ParameterInfo& param, const std::string& text, bool isNumber,
                                        double number)
{
  ParamValue normalized = 0.0;
  if (isNumber) {
    normalized = mController->plainParamToNormalized(param.id, number);
  } else {
    String128 utf16 = {};
    Utf8ToUtf16(text, utf16, 128);
    if (mController->getParamValueByString(param.id, utf16, normalized) != kResultOk) return false;
  }
  // The negated form refuses NaN as well as values outside the range.
  if (!(normalized >= 0.0 && normalized <= 1.0)) return false;
  // As a DAW does: the controller learns the value at once, the processor with the next
  // block. The format's own bypass answers no to the first; the block carries it all the same.
  mController->setParamNormalized(param.id, normalized);
  mChanges.Set(param.id, normalized);
  return true;
}

// The interface fixes the order: arrangement and set-up while inactive, then setActive, then
// setProcessing. mStarted turns true only after all of them, so a failure on the way leaves the
// instance stopped.
void Vst3Instance::Start(const ::ProcessSetup& setup)
{
  if (mStarted) Stop();
  if (setup.channels < 1 || setup.channels > 2) throw HostError("the plug-in takes mono or stereo audio");

  // setupProcessing may clear the plug-in's side of the host bypass; the host owns that
  // value and hands it back with the first block.
  std::vector<std::pair<ParamID, ParamValue>> hostBypass;
  // Read before the set-up calls below, while the controller still has the value.
  for (const ::ParameterInfo& p : Parameters())
    if (p.isHostBypass) hostBypass.emplace_back(p.id, p.normalized);

  SpeakerArrangement arrangement = setup.channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
  SpeakerArrangement inputs[1] = {arrangement};
  SpeakerArrangement outputs[1] = {arrangement};
  const tresult arranged = mProcessor->setBusArrangements(inputs, 1, outputs, 1);
  if (arranged != kResultOk)
    throw HostError(std::string("the plug-in does not take ") + (setup.channels == 1 ? "mono" : "stereo") +
                    " audio (" + ResultText(arranged) + ")");
  const int32 sampleSize = setup.sampleSize == SampleSize::k64 ? kSample64 : kSample32;
  if (mProcessor->canProcessSampleSize(sampleSize) != kResultOk)
    throw HostError(std::string("the plug-in does not process ") +
                    (setup.sampleSize == SampleSize::k64 ? "64" : "32") + "-bit samples");
  // Bus 0 in each direction, the one Process hands buffers for.
  mComponent->activateBus(kAudio, kInput, 0, 1);
  mComponent->activateBus(kAudio, kOutput, 0, 1);
  Vst::ProcessSetup vstSetup{kOffline, sampleSize, setup.maxBlockSize, setup.sampleRate};
  const tresult setUp = mProcessor->setupProcessing(vstSetup);
  if (setUp != kResultOk) throw HostError("the plug-in refused the processing set-up (" + ResultText(setUp) + ")");
  const tresult activated = mComponent->setActive(1);
  if (activated != kResultOk) throw HostError("the plug-in failed to activate (" + ResultText(activated) + ")");
  const tresult processing = mProcessor->setProcessing(1);
  // Plug-ins with nothing to do here commonly answer "not implemented", which counts as success.
  // On a real failure the activation is undone on the spot, because Stop does nothing while
  // mStarted is false.
  if (processing != kResultOk && processing != kNotImplemented) {
    mComponent->setActive(0);
    throw HostError("the plug-in failed to start processing (" + ResultText(processing) + ")");
  }
  for (const auto& [id, value] : hostBypass)
    if (!mChanges.Contains(id)) mChanges.Set(id, value);

  mSetup = setup;
  // Lets FlushParameterChanges start the plug-in again with these settings after a Stop.
  mHasSetup = true;
  mStarted = true;
  // Inputs first, then outputs: in stereo, buffers 0 and 1 are inputs, 2 and 3 outputs.
  const size_t nBuffers = static_cast<size_t>(2 * setup.channels);
  const size_t frames = static_cast<size_t>(setup.maxBlockSize);
  if (setup.sampleSize == SampleSize::k32) {
    mBuffers32.assign(nBuffers, std::vector<float>(frames));
    mPointers32.resize(nBuffers);
    for (size_t b = 0; b < nBuffers; ++b) mPointers32[b] = mBuffers32[b].data();
  } else {
    mBuffers64.assign(nBuffers, std::vector<double>(frames));
    mPointers64.resize(nBuffers);
    for (size_t b = 0; b < nBuffers; ++b) mPointers64[b] = mBuffers64[b].data();
  }
}

// Samples pass through the instance's own buffers in both directions. The caller's outputs are
// written after the plug-in has returned, so inputs and outputs may be the same arrays, which
// FlushParameterChanges relies on.
void Vst3Instance::Process(const double* const* inputs, double* const* outputs, int nFrames)
{
  if (!mStarted) throw HostError("internal: a block before the plug-in was started");
  if (nFrames < 0 || nFrames > mSetup.maxBlockSize) throw HostError("internal: a block longer than the set-up");
  const int nCh = mSetup.channels;
  const size_t n = static_cast<size_t>(nFrames);
  AudioBusBuffers inBus{};
  AudioBusBuffers outBus{};
  inBus.numChannels = outBus.numChannels = nCh;
  ProcessData data{};
  data.processMode = kOffline;
  data.numSamples = nFrames;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  // The waiting changes go with this block, at its first sample.
  data.inputParameterChanges = &mChanges;

  if (mSetup.sampleSize == SampleSize::k32) {
    data.symbolicSampleSize = kSample32;
    for (int c = 0; c < nCh; ++c) {
      float* in = mPointers32[static_cast<size_t>(c)];
      for (size_t i = 0; i < n; ++i) in[i] = static_cast<float>(inputs[c][i]);
    }
    inBus.channelBuffers32 = mPointers32.data();
    // One pointer array serves both buses; the output half starts after the nCh inputs.
    outBus.channelBuffers32 = mPointers32.data() + nCh;
  } else {
    data.symbolicSampleSize = kSample64;
    // Copies, so that the caller's input stays untouched whatever the plug-in does.
    for (int c = 0; c < nCh; ++c) std::memcpy(mPointers64[static_cast<size_t>(c)], inputs[c], n * sizeof(double));
    inBus.channelBuffers64 = mPointers64.data();
    outBus.channelBuffers64 = mPointers64.data() + nCh;
  }
  const tresult result = mProcessor->process(data);
  // Cleared before the result is looked at, so changes sent with a failed block are not sent
  // again.
  mChanges.Clear();
  if (result != kResultOk) throw HostError("the plug-in failed to process a block (" + ResultText(result) + ")");
  for (int c = 0; c < nCh; ++c) {
    const size_t b = static_cast<size_t>(nCh + c);
    if (mSetup.sampleSize == SampleSize::k32)
      for (size_t i = 0; i < n; ++i) outputs[c][i] = mPointers32[b][i];
    else
      std::memcpy(outputs[c], mPointers64[b], n * sizeof(double));
  }
}

// Start's last two steps in reverse order. The answers are ignored, and waiting changes stay in
// mChanges for the next start.
void Vst3Instance::Stop()
{
  if (!mStarted) return;
  mStarted = false;
  mProcessor->setProcessing(0);
  mComponent->setActive(0);
}

// Brings waiting changes to the processor by running one block of silence. A stopped plug-in is
// started for it and stopped again afterwards; without waiting changes nothing happens.
void Vst3Instance::FlushParameterChanges()
{
  if (mChanges.Empty()) return;
  const bool wasStarted = mStarted;
  if (!wasStarted) {
    ::ProcessSetup setup = mHasSetup ? mSetup : ::ProcessSetup{};
    // Raises a small or unset block size to 64 for this start, and Start keeps the raised value in
    // mSetup.
    setup.maxBlockSize = std::max(setup.maxBlockSize, kFlushFrames);
    Start(setup);
  }
  // A plug-in already running with blocks of at most 16 gets 16 frames, as Process refuses more
  // than the set-up allows.
  const int frames = std::min(kFlushFrames, mSetup.maxBlockSize);
  std::vector<std::vector<double>> silence(static_cast<size_t>(mSetup.channels),
                                           std::vector<double>(static_cast<size_t>(frames)));
  std::vector<double*> pointers;
  for (std::vector<double>& channel : silence) pointers.push_back(channel.data());
  // Silence serves as input and output at once; what comes back is discarded. Process empties
  // mChanges.
  Process(pointers.data(), pointers.data(), frames);
  if (!wasStarted) Stop();
}

PluginState Vst3Instance::SaveState()
{
  // Without this the component would save its state as it was before the latest parameter changes.
  FlushParameterChanges();
  PluginState state;
  state.kind = PluginState::Kind::kVst3;
  Vst3Host::MemoryStream componentState;
  const tresult component = mComponent->getState(&componentState);
  if (component != kResultOk && component != kNotImplemented)
    throw HostError("the plug-in's component did not give its state (" + ResultText(component) + ")");
  Vst3Host::MemoryStream controllerState;
  const tresult controller = mController->getState(&controllerState);
  if (controller != kResultOk && controller != kNotImplemented)
    throw HostError("the plug-in's controller did not give its state (" + ResultText(controller) + ")");
  // One half may lack a state of its own, but not both.
  if (component != kResultOk && controller != kResultOk) throw HostError("the plug-in gives no state");
  // There are always two sections, the component's first. An empty one marks a half that gave
  // nothing, and LoadState passes over it.
  state.sections.push_back(component == kResultOk ? componentState.Bytes() : std::vector<uint8_t>());
  state.sections.push_back(controller == kResultOk ? controllerState.Bytes() : std::vector<uint8_t>());
  return state;
}

void Vst3Instance::LoadState(const PluginState& state)
{
  if (state.kind != PluginState::Kind::kVst3 || state.sections.size() != 2) throw HostError("not a VST3 state");
  // The state is newer than any change still waiting for a block.
  mChanges.Clear();
  const std::vector<uint8_t>& componentBytes = state.sections[0];
  const std::vector<uint8_t>& controllerBytes = state.sections[1];
  if (!componentBytes.empty()) {
    Vst3Host::MemoryStream stream(componentBytes);
    const tresult result = mComponent->setState(&stream);
    if (result != kResultOk) throw HostError("the plug-in's component refused the state (" + ResultText(result) + ")");
    if (mSeparateController) {
      // A second stream, because setState has moved the position of the first. A separate
      // controller learns the component's values only this way.
      Vst3Host::MemoryStream copy(componentBytes);
      mController->setComponentState(&copy);
    }
  }
  // The controller's own state comes last, after it has taken over the component's.
  if (!controllerBytes.empty()) {
    Vst3Host::MemoryStream stream(controllerBytes);
    const tresult result = mController->setState(&stream);
    if (result != kResultOk) throw HostError("the plug-in's controller refused the state (" + ResultText(result) + ")");
  }
}
