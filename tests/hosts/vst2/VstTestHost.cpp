/*
 * Loads a VST2 plug-in, drives it through the function pointers of its AEffect, and records the
 * calls it makes back to its host. VstPluginModule finds the entry points and passes the host
 * callback to create an effect, which VstHostedEffect then wraps. When RecordingHost::Callback is
 * the callback, calls from all effects go into one list guarded by a mutex, and tests pick out
 * their own by effect pointer. Dispatch raises a per-thread depth, by which the recorder knows
 * whether a call came from inside the dispatcher.
 */
#include "tests/hosts/vst2/VstTestHost.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "platform/vst2sdk/VstOpcodes.h"

namespace {
// Being per thread, it leaves unmarked a callback from another thread that happens to run during a
// dispatch. A counter is used because dispatches can nest: going 1, 2, 1, the outer one still
// counts as active after the inner returns.
thread_local int tDispatchDepth = 0;

struct DispatchScope {
  DispatchScope() { ++tDispatchDepth; }
  ~DispatchScope() { --tDispatchDepth; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};
} // namespace

RecordingHost& RecordingHost::Get()
{
  static RecordingHost host;
  return host;
}

// Static, so that it can serve as the plain function pointer a plug-in expects; it forwards to the
// single recorder.
intptr_t RecordingHost::Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  return Get().Record(effect, opcode, index, value, ptr, opt);
}

intptr_t RecordingHost::Record(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  VstHostCall call;
  call.effect = effect;
  call.opcode = opcode;
  call.index = index;
  call.value = value;
  call.opt = opt;
  call.duringDispatch = tDispatchDepth > 0;
  if (opcode == audioMasterProcessEvents && ptr) {
    const auto* events = static_cast<const VstEvents*>(ptr);
    // Indexing through a pointer lets the loop run to numEvents whatever length the array member
    // is declared with.
    VstEvent* const* list = events->events;
    for (int32_t i = 0; i < events->numEvents; ++i) {
      if (!list[i] || list[i]->type != kVstMidiType) continue;
      VstMidiEvent midi;
      // The events are copied because the plug-in's memory need not outlive this call.
      std::memcpy(&midi, list[i], sizeof midi);
      call.midiEvents.push_back(midi);
    }
  }

  // Taken only after the events are copied; it guards both the call list and the identity that
  // SetIdentity can change.
  std::lock_guard<std::mutex> lock(mMutex);
  mCalls.push_back(call);
  switch (opcode) {
  case audioMasterVersion:
    return kVstVersion;
  case audioMasterGetProductString:
    if (ptr) {
      // strncpy writes no terminator when the name fills the space, so the last byte is set
      // separately.
      std::strncpy(static_cast<char*>(ptr), mProduct.c_str(), kVstMaxProductStrLen - 1);
      static_cast<char*>(ptr)[kVstMaxProductStrLen - 1] = '\0';
    }
    return ptr ? 1 : 0;
  case audioMasterGetVendorVersion:
    return mVendorVersion;
  default:
    return 0;
  }
}

void RecordingHost::Clear()
{
  std::lock_guard<std::mutex> lock(mMutex);
  mCalls.clear();
}

void RecordingHost::Forget(const AEffect* effect)
{
  std::lock_guard<std::mutex> lock(mMutex);
  std::erase_if(mCalls, [effect](const VstHostCall& call) { return call.effect == effect; });
}

std::vector<VstHostCall> RecordingHost::CallsOf(const AEffect* effect, int32_t opcode) const
{
  std::lock_guard<std::mutex> lock(mMutex);
  std::vector<VstHostCall> calls;
  // A negative opcode selects all opcodes. The matches are returned as copies, so they can be
  // examined while recording continues.
  for (const VstHostCall& call : mCalls)
    if (call.effect == effect && (opcode < 0 || call.opcode == opcode)) calls.push_back(call);
  return calls;
}

void RecordingHost::SetIdentity(const std::string& product, intptr_t vendorVersion)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mProduct = product;
  mVendorVersion = vendorVersion;
}

intptr_t VstHostedEffect::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  DispatchScope scope;
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

std::string VstHostedEffect::DispatchText(int32_t opcode, int32_t index, intptr_t value, float opt, intptr_t* result)
{
  // The zeroed buffer gives "" if the plug-in writes nothing, and the forced final zero below
  // limits the result to 255 characters.
  char text[256] = {};
  const intptr_t answer = Dispatch(opcode, index, value, text, opt);
  if (result) *result = answer;
  text[sizeof text - 1] = '\0';
  return text;
}

void VstHostedEffect::Process(float** inputs, float** outputs, int32_t nFrames)
{
  mEffect->process(mEffect, inputs, outputs, nFrames);
}

void VstHostedEffect::ProcessReplacing(float** inputs, float** outputs, int32_t nFrames)
{
  mEffect->processReplacing(mEffect, inputs, outputs, nFrames);
}

void VstHostedEffect::ProcessDoubleReplacing(double** inputs, double** outputs, int32_t nFrames)
{
  mEffect->processDoubleReplacing(mEffect, inputs, outputs, nFrames);
}

float VstHostedEffect::GetParameter(int32_t index)
{
  return mEffect->getParameter(mEffect, index);
}

void VstHostedEffect::SetParameter(int32_t index, float value)
{
  mEffect->setParameter(mEffect, index, value);
}

std::vector<uint8_t> VstHostedEffect::GetChunk(int32_t index)
{
  void* data = nullptr;
  // The plug-in supplies the pointer to its own memory, so the bytes are copied at once. A size of
  // zero or less, or a null pointer, gives an empty vector.
  const intptr_t size = Dispatch(effGetChunk, index, 0, &data);
  if (size <= 0 || !data) return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

intptr_t VstHostedEffect::SetChunk(int32_t index, const std::vector<uint8_t>& bytes)
{
  // A host hands over its own copy; data() of an empty vector may be null, which means "no chunk".
  std::vector<uint8_t> copy = bytes;
  // For an empty vector this allocates one byte, so data() is not null while the size passed stays
  // 0.
  copy.reserve(copy.size() + 1);
  return Dispatch(effSetChunk, index, static_cast<intptr_t>(bytes.size()), copy.data());
}

// Does nothing if the effect was already closed or released, so it can be called repeatedly.
void VstHostedEffect::Close()
{
  if (!mEffect) return;
  // Forgotten first: once closed, the address may be handed to a new instance at once.
  RecordingHost::Get().Forget(mEffect);
  Dispatch(effClose);
  mEffect = nullptr;
}

// Ownership goes to the caller, who must then send effClose; a later Close here has no effect.
AEffect* VstHostedEffect::Release()
{
  AEffect* effect = mEffect;
  mEffect = nullptr;
  return effect;
}

VstPluginModule::VstPluginModule(const std::string& path)
{
  mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle) {
    // dlerror may return null, from which a std::string must not be built.
    const char* error = dlerror();
    mError = error ? error : "dlopen failed";
    return;
  }
  // Hosts look the entry points up by name, exactly like this.
  mPluginMain = reinterpret_cast<PluginMainProc>(dlsym(mHandle, "VSTPluginMain"));
  mLegacyMain = reinterpret_cast<LegacyMainProc>(dlsym(mHandle, "main"));
}

VstPluginModule::~VstPluginModule()
{
  // Effects hold function pointers into this library, so they must be closed before it is
  // unloaded.
  if (mHandle) dlclose(mHandle);
}

VstPluginModule& VstPluginModule::Deliverable()
{
  static VstPluginModule module([] {
    // The environment variable wins only when it is set and not empty; otherwise the path compiled
    // into the test is used.
    const char* fromEnv = std::getenv("ORVEK_VST2_PLUGIN");
    return std::string(fromEnv && *fromEnv ? fromEnv : ORVEK_VST2_PLUGIN_PATH);
  }());
  return module;
}

VstHostedEffect VstPluginModule::Create(audioMasterCallback callback) const
{
  // Without an entry point the wrapper holds null, and CreateOpen then skips effOpen.
  return VstHostedEffect(mPluginMain ? mPluginMain(callback) : nullptr);
}

VstHostedEffect VstPluginModule::CreateOpen(audioMasterCallback callback) const
{
  VstHostedEffect effect = Create(callback);
  if (effect) effect.Dispatch(effOpen);
  return effect;
}
