/*
 * Drives one VST2 effect through the record its entry point returns. The constructor checks and
 * opens that record, Start tells the effect the rate, block size and speakers and sizes the
 * buffers, Process passes blocks through those buffers, and Stop switches the effect off. Start
 * has to come before Process and may be repeated, since it stops a running effect first. Requests
 * go through Dispatch, while parameter values and audio use the record's own function pointers.
 * State is saved and loaded either as the effect's chunk or as four bytes per parameter, depending
 * on a flag of the effect.
 */
#include "tools/orvek-host/Vst2Instance.h"

#include <algorithm>
#include <cstring>

#include "platform/vst2sdk/VstOpcodes.h"
#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/ParameterAssignment.h"

namespace {

// Room beyond the interface's short limits: effects write longer texts than they should.
constexpr size_t kTextBytes = 256;
// Bounds the count the effect reports about itself, so that a nonsensical numParams cannot drive
// the loops; a negative count is clamped to 0.
constexpr int32_t kMaxParameters = 100000;
// The display-text extension: dispatcher effVendorSpecific, with these indexes.
constexpr int32_t kExtensionDisplayIndex = 7;
constexpr int32_t kExtensionSwitchIndex = 8;
constexpr intptr_t kExtensionAnswer = 0xBEEF;
constexpr intptr_t kExtensionsPresent = 0xBEEF0000;
// The index of both effGetChunk and effSetChunk: the current program rather than the whole bank.
// The two calls must agree, or a saved chunk would be loaded as the other kind.
constexpr int32_t kProgramChunk = 1;

// Needs a capacity of at least 1. strncpy writes no terminator when the text fills its limit,
// hence the explicit one in the last byte; a longer text is cut to capacity - 1 characters.
void CopyText(const char* text, void* ptr, size_t capacity)
{
  if (!ptr) return;
  std::strncpy(static_cast<char*>(ptr), text, capacity - 1);
  static_cast<char*>(ptr)[capacity - 1] = '\0';
}

// Strips spaces at both ends, no other white space: "  -6.0 dB " becomes "-6.0 dB". A text that is
// empty or all spaces gives an empty string, so the second search always finds a character.
std::string Trimmed(std::string text)
{
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Expects 1 or 2 channels, which Start has checked by then. The record is cleared first, so
// speakers beyond the channel count hold zeros.
void FillArrangement(VstSpeakerArrangement& arrangement, int channels)
{
  arrangement = VstSpeakerArrangement{};
  arrangement.type = channels == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
  arrangement.numChannels = channels;
  for (int c = 0; c < channels; ++c)
    arrangement.speakers[c].type = channels == 1 ? kSpeakerM : (c == 0 ? kSpeakerL : kSpeakerR);
}

} // namespace

// Static, because an effect may call it from inside the entry point, before the instance has
// stored its record. The string requests answer 1 only when there was a buffer to fill.
intptr_t Vst2Instance::HostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float)
{
  switch (opcode) {
  case audioMasterVersion: return kVstVersion;
  case audioMasterGetVendorString: CopyText("Halvardsonic", ptr, kVstMaxVendorStrLen); return ptr ? 1 : 0;
  case audioMasterGetProductString: CopyText("orvek-host", ptr, kVstMaxProductStrLen); return ptr ? 1 : 0;
  case audioMasterGetVendorVersion: return 1;
  // Automation and edit gestures have nowhere to go in a command-line host.
  default: return 0;
  }
}

// The record is checked before the first Dispatch, as that already calls through it. A constructor
// that throws gets no destructor call, so a rejected record is never sent effClose.
Vst2Instance::Vst2Instance(std::shared_ptr<SharedLibrary> library, Vst2EntryProc entry) : mLibrary(std::move(library))
{
  mEffect = entry(&Vst2Instance::HostCallback);
  if (!mEffect) throw HostError("the plug-in made no instance (its entry point gave nothing)");
  // These three functions are later called without a further test. The process functions may be
  // missing here; Start looks at them for the sample size asked for.
  if (mEffect->magic != kEffectMagic || !mEffect->dispatcher || !mEffect->getParameter || !mEffect->setParameter) {
    // Not an effect record; closing it would call into garbage.
    mEffect = nullptr;
    throw HostError("the plug-in's entry point gave something that is not a VST2 effect");
  }
  Dispatch(effOpen);
  char canDo[] = "hasCockosExtensions";
  // Compares the whole answer, so an effect that merely says 1 for yes does not count as having
  // the extension.
  mHasDisplayExtension = Dispatch(effCanDo, 0, 0, canDo) == kExtensionsPresent;
}

// The effect is switched off before it is closed. Members are destroyed after this body, so the
// instance still holds its share of the library while effClose runs.
Vst2Instance::~Vst2Instance()
{
  if (!mEffect) return;
  if (mStarted) Stop();
  Dispatch(effClose);
  mEffect = nullptr;
}

intptr_t Vst2Instance::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

// The buffer starts as zeros, so an effect that writes nothing yields an empty string. The last
// byte is forced to zero, which ends a text that filled the buffer after 255 characters.
std::string Vst2Instance::DispatchText(int32_t opcode, int32_t index)
{
  char text[kTextBytes] = {};
  Dispatch(opcode, index, 0, text);
  text[kTextBytes - 1] = '\0';
  return Trimmed(text);
}

// Here the dispatcher's index picks the extension function, the parameter's number travels in
// value and the position in opt. On false, text keeps what it held.
bool Vst2Instance::DisplayForNormalized(int32_t index, float normalized, std::string& text)
{
  if (!mHasDisplayExtension) return false;
  char buffer[kTextBytes] = {};
  if (Dispatch(effVendorSpecific, kExtensionDisplayIndex, index, buffer, normalized) != kExtensionAnswer) return false;
  buffer[kTextBytes - 1] = '\0';
  text = Trimmed(buffer);
  return true;
}

// An effect that gives neither name nor vendor and has version 1000 reads "unnamed effect, version
// 1000 (VST2)".
std::string Vst2Instance::Description()
{
  std::string text = DispatchText(effGetEffectName, 0);
  if (text.empty()) text = "unnamed effect";
  const std::string vendor = DispatchText(effGetVendorString, 0);
  if (!vendor.empty()) text += " by " + vendor;
  return text + ", version " + std::to_string(mEffect->version) + " (VST2)";
}

// A parameter is known by its index alone, which serves as id and as id text. Without the display
// extension the range stays unknown and the list of value texts empty.
std::vector<ParameterInfo> Vst2Instance::Parameters()
{
  std::vector<ParameterInfo> params;
  const int32_t count = std::clamp(mEffect->numParams, 0, kMaxParameters);
  for (int32_t i = 0; i < count; ++i) {
    ParameterInfo p;
    p.id = static_cast<uint32_t>(i);
    p.idText = std::to_string(i);
    p.name = DispatchText(effGetParamName, i);
    p.units = DispatchText(effGetParamLabel, i);
    p.display = DispatchText(effGetParamDisplay, i);
    p.normalized = mEffect->getParameter(mEffect, i);
    std::string low, high;
    p.rangeKnown = false;
    if (DisplayForNormalized(i, 0.0f, low) && DisplayForNormalized(i, 1.0f, high)) {
      // A switch gets the range 0 to 1, which are its normalised positions, and keeps the two end
      // texts as the names of its states.
      if (Dispatch(effVendorSpecific, kExtensionSwitchIndex, i) == kExtensionAnswer) {
        p.stepCount = 1;
        p.minValue = 0.0;
        p.maxValue = 1.0;
        p.rangeKnown = true;
        p.valueTexts = {low, high};
      } else {
        // Both end texts must parse as numbers; otherwise the range counts as unknown, whatever
        // was stored in minValue.
        p.rangeKnown = ParseNumber(low, p.minValue) && ParseNumber(high, p.maxValue);
      }
    }
    params.push_back(std::move(p));
  }
  return params;
}

// Two routes: a number for a switch becomes a position for setParameter, and everything else goes
// to the effect as text to interpret. Parameters sets stepCount here only for switches.
bool Vst2Instance::SetParameterFromText(const ParameterInfo& param, const std::string& text, bool isNumber,
                                        double number)
{
  const auto index = static_cast<int32_t>(param.id);
  // The last condition keeps the division below from having a zero divisor.
  if (isNumber && param.stepCount > 0 && param.rangeKnown && param.maxValue != param.minValue) {
    // A switch's steps are its normalised positions; its texts are what effString2Parameter knows.
    const double normalized = (number - param.minValue) / (param.maxValue - param.minValue);
    mEffect->setParameter(mEffect, index, static_cast<float>(normalized));
    return true;
  }
  char buffer[kTextBytes] = {};
  // effString2Parameter takes a writable pointer, so the text goes into a local buffer, cut to 255
  // characters. The temporary from FormatNumber lives until this statement ends, long enough for
  // the copy.
  CopyText(isNumber ? FormatNumber(number).c_str() : text.c_str(), buffer, sizeof buffer);
  return Dispatch(effString2Parameter, index, 0, buffer) != 0;
}

// The checks come before the first message, so a refused set-up reaches the effect with none of
// its settings. Rate, block size and speakers are sent while the effect is off, and
// effMainsChanged then switches it on.
void Vst2Instance::Start(const ProcessSetup& setup)
{
  if (mStarted) Stop();
  if (setup.channels < 1 || setup.channels > 2) throw HostError("the plug-in takes mono or stereo audio");
  if (setup.sampleSize == SampleSize::k64 &&
      (!(mEffect->flags & effFlagsCanDoubleReplacing) || !mEffect->processDoubleReplacing))
    throw HostError("the plug-in does not process 64-bit samples");
  if (setup.sampleSize == SampleSize::k32 && !mEffect->processReplacing && !mEffect->process)
    throw HostError("the plug-in has no 32-bit process call");
  Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(setup.sampleRate));
  Dispatch(effSetBlockSize, 0, setup.maxBlockSize);
  FillArrangement(mInputArrangement, setup.channels);
  FillArrangement(mOutputArrangement, setup.channels);
  // The input arrangement travels as an integer in value, the output arrangement as the pointer.
  // Both are members, so the addresses stay valid after the call.
  Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&mInputArrangement), &mOutputArrangement);
  Dispatch(effMainsChanged, 0, 1);

  mSetup = setup;
  // From here Stop has something to switch off, even if an allocation below throws.
  mStarted = true;
  // As many channel pointers as the effect has pins: hosts always hand over that many.
  const size_t nIn = static_cast<size_t>(std::max(mEffect->numInputs, setup.channels));
  // For a mono set-up on an effect with two inputs and two outputs this gives four buffers: 0 and
  // 1 are inputs, 2 and 3 outputs. With fewer pointers the effect would read past the end of the
  // array.
  const size_t nOut = static_cast<size_t>(std::max(mEffect->numOutputs, setup.channels));
  const size_t frames = static_cast<size_t>(setup.maxBlockSize);
  if (setup.sampleSize == SampleSize::k32) {
    mBuffers32.assign(nIn + nOut, std::vector<float>(frames));
    mPointers32.resize(nIn + nOut);
    // assign may have moved the samples, so the pointers are taken anew at each start.
    for (size_t b = 0; b < nIn + nOut; ++b) mPointers32[b] = mBuffers32[b].data();
  } else {
    mBuffers64.assign(nIn + nOut, std::vector<double>(frames));
    mPointers64.resize(nIn + nOut);
    for (size_t b = 0; b < nIn + nOut; ++b) mPointers64[b] = mBuffers64[b].data();
  }
}

void Vst2Instance::Process(const double* const* inputs, double* const* outputs, int nFrames)
{
  if (!mStarted) throw HostError("internal: a block before the plug-in was started");
  // The buffers hold maxBlockSize samples, so a longer block would overrun them. A block of 0
  // frames passes.
  if (nFrames < 0 || nFrames > mSetup.maxBlockSize) throw HostError("internal: a block longer than the set-up");
  const size_t nCh = static_cast<size_t>(mSetup.channels);
  const size_t n = static_cast<size_t>(nFrames);
  // The same maximum as in Start: the output pointers begin at this index.
  const size_t nIn = static_cast<size_t>(std::max(mEffect->numInputs, mSetup.channels));
  if (mSetup.sampleSize == SampleSize::k32) {
    // Runs over inputs and outputs alike. Inputs beyond the set-up's channels get silence, and the
    // outputs are zeroed because the older process call adds to what they hold instead of
    // overwriting it.
    for (size_t b = 0; b < mBuffers32.size(); ++b) {
      float* buffer = mPointers32[b];
      if (b < nCh)
        for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<float>(inputs[b][i]);
      else
        std::fill(buffer, buffer + n, 0.0f);
    }
    if (mEffect->processReplacing && (mEffect->flags & effFlagsCanReplacing))
      mEffect->processReplacing(mEffect, mPointers32.data(), mPointers32.data() + nIn, nFrames);
    else
      mEffect->process(mEffect, mPointers32.data(), mPointers32.data() + nIn, nFrames);
    // Outputs beyond the set-up's channels are dropped.
    for (size_t c = 0; c < nCh; ++c)
      for (size_t i = 0; i < n; ++i) outputs[c][i] = mPointers32[nIn + c][i];
  } else {
    for (size_t b = 0; b < mBuffers64.size(); ++b) {
      double* buffer = mPointers64[b];
      if (b < nCh)
        std::memcpy(buffer, inputs[b], n * sizeof(double));
      else
        std::fill(buffer, buffer + n, 0.0);
    }
    mEffect->processDoubleReplacing(mEffect, mPointers64.data(), mPointers64.data() + nIn, nFrames);
    for (size_t c = 0; c < nCh; ++c) std::memcpy(outputs[c], mPointers64[nIn + c], n * sizeof(double));
  }
}

// A second call does nothing, so the destructor and Start can use it freely. The buffers stay
// allocated.
void Vst2Instance::Stop()
{
  if (!mStarted) return;
  mStarted = false;
  Dispatch(effMainsChanged, 0, 0);
}

PluginState Vst2Instance::SaveState()
{
  PluginState state;
  if (mEffect->flags & effFlagsProgramChunks) {
    void* data = nullptr;
    // The effect stores the address of its own memory in data and returns the size. The bytes are
    // copied below before any further call could change that memory.
    const intptr_t size = Dispatch(effGetChunk, kProgramChunk, 0, &data);
    if (size <= 0 || !data) throw HostError("the plug-in gave no state chunk");
    state.kind = PluginState::Kind::kVst2Chunk;
    const auto* bytes = static_cast<const uint8_t*>(data);
    state.sections.emplace_back(bytes, bytes + size);
    return state;
  }
  // No chunks: hosts keep the normalised value of every parameter.
  state.kind = PluginState::Kind::kVst2Parameters;
  std::vector<uint8_t> values;
  for (int32_t i = 0; i < std::clamp(mEffect->numParams, 0, kMaxParameters); ++i) {
    const float value = mEffect->getParameter(mEffect, i);
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Lowest byte first, whatever the machine's byte order: 0.5 has the bits 0x3F000000 and is
    // stored as 00 00 00 3F.
    for (int b = 0; b < 4; ++b) values.push_back(static_cast<uint8_t>(bits >> (8 * b)));
  }
  state.sections.push_back(std::move(values));
  return state;
}

void Vst2Instance::LoadState(const PluginState& state)
{
  if (state.sections.size() != 1) throw HostError("not a VST2 state");
  const std::vector<uint8_t>& bytes = state.sections[0];
  if (state.kind == PluginState::Kind::kVst2Chunk) {
    if (!(mEffect->flags & effFlagsProgramChunks)) throw HostError("the state is a chunk, and the plug-in takes none");
    // effSetChunk takes a writable pointer, so the effect gets a copy and the caller's state stays
    // as it was.
    std::vector<uint8_t> copy = bytes;
    if (Dispatch(effSetChunk, kProgramChunk, static_cast<intptr_t>(copy.size()), copy.data()) == 0)
      throw HostError("the plug-in refused the state chunk");
    return;
  }
  if (state.kind != PluginState::Kind::kVst2Parameters) throw HostError("not a VST2 state");
  const size_t count = static_cast<size_t>(std::clamp(mEffect->numParams, 0, kMaxParameters));
  // The size must match exactly: three parameters need 12 bytes. The message divides by 4, so 10
  // bytes are reported as 2 values.
  if (bytes.size() != 4 * count)
    throw HostError("the state holds " + std::to_string(bytes.size() / 4) + " parameter values; the plug-in has " +
                    std::to_string(count));
  for (size_t i = 0; i < count; ++i) {
    uint32_t bits = 0;
    // Rebuilds the bits in the byte order SaveState wrote.
    for (size_t b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(bytes[4 * i + b]) << (8 * b);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(value >= 0.0f && value <= 1.0f)) throw HostError("the state holds a value outside 0 to 1");
    mEffect->setParameter(mEffect, static_cast<int32_t>(i), value);
  }
}
