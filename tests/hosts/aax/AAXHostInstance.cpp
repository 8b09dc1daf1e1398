/*
 * Plays the host's part in an effect's life: the constructor creates and initialises the effect,
 * then lays out the slot table its render procedure receives. PrepareContext points the audio and
 * frame count slots at one call's buffers, and RenderBatch hands one or more such tables to the
 * procedure; Render does both for a single instance. The effect calls back through the controller
 * and automation methods, which read the same options and stem formats. Requests are logged under
 * a mutex, but the context has no lock, so it must not be changed during a render.
 */
#include "tests/hosts/aax/AAXHostInstance.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/aaxsdk/AAX_CString.h"
#include "platform/aaxsdk/AAX_StemFormats.h"

namespace aaxhost {

// Reports a transport that is never playing. With the fixed tempo below, an effect reads the same
// answers on each call.
AAX_Result HostTransport::IsTransportPlaying(bool* isPlaying) const
{
  if (!isPlaying) return AAX_ERROR_NULL_OBJECT;
  *isPlaying = false;
  return AAX_SUCCESS;
}

AAX_Result HostTransport::GetCurrentTempo(double* beatsPerMinute) const
{
  if (!beatsPerMinute) return AAX_ERROR_NULL_OBJECT;
  *beatsPerMinute = 120.0;
  return AAX_SUCCESS;
}

// Logs the press whatever the answer is. A null identifier is stored as an empty string, since
// std::string cannot be built from null.
AAX_Result HostViewContainer::HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers)
{
  mouseDowns.emplace_back(id ? id : "", modifiers);
  return mouseDownAnswer;
}

AAXHostInstance::AAXHostInstance(const RecordingEffect& effect, const RecordingComponent& component)
  : AAXHostInstance(effect, component, Options{})
{
}

// The stem formats come from the first procedure's properties, or are 0 if missing. They are set
// before the body runs because Initialize is given this host and may ask for them at once.
AAXHostInstance::AAXHostInstance(const RecordingEffect& effect, const RecordingComponent& component, Options options)
  : mEffectDescriptor(effect)
  , mComponent(component)
  , mOptions(options)
  , mInputStemFormat(static_cast<uint32_t>(component.Property(AAX_eProperty_InputStemFormat, 0)))
  , mOutputStemFormat(static_cast<uint32_t>(component.Property(AAX_eProperty_OutputStemFormat, 0)))
{
  const AAX_CreateEffectParametersProc create = effect.CreateEffectParameters();
  // Without a creation routine or an object the slot table stays empty and mInitializeResult keeps
  // AAX_ERROR_NULL_OBJECT. The calls that go through mEffect need Valid() to be true.
  if (!create) return;
  mEffect = create();
  if (!mEffect) return;
  mInitializeResult = mEffect->Initialize(this);
  // Runs whatever Initialize returned, so an instance that failed to initialise still has a
  // context and reset results.
  BuildContext();
}

AAXHostInstance::~AAXHostInstance()
{
  // The GUI goes first because it was initialised with this controller, through which it can reach
  // the effect. It loses its view container before it is uninitialised.
  if (mGUI) {
    mGUI->SetViewContainer(nullptr);
    mGUI->Uninitialize();
    mGUI->Release();
  }
  if (mEffect) {
    mEffect->Uninitialize();
    mEffect->Release();
  }
}

void AAXHostInstance::BuildContext()
{
  // Starting at -1 gives an empty table when no field is declared. With fields 0, 1 and 4 the
  // table has 5 slots, and slots 2 and 3 stay null.
  AAX_CFieldIndex maxField = -1;
  for (const FieldDecl& decl : mComponent.Fields()) maxField = std::max(maxField, decl.field);
  mSlots.assign(static_cast<size_t>(maxField + 1), nullptr);
  mInPtrs.assign(static_cast<size_t>(NumInputs()), nullptr);
  mOutPtrs.assign(static_cast<size_t>(NumOutputs()), nullptr);

  for (const FieldDecl& decl : mComponent.Fields()) {
    void*& slot = mSlots[static_cast<size_t>(decl.field)];
    switch (decl.kind) {
    case FieldKind::kAudioIn: slot = mInPtrs.data(); break;
    case FieldKind::kAudioOut: slot = mOutPtrs.data(); break;
    case FieldKind::kBufferLength: slot = &mFrames; break;
    case FieldKind::kMIDINode:
      if (decl.nodeType == AAX_eMIDINodeType_Transport) {
        // The cast to the interface comes before the conversion to void*, so that the slot holds
        // the address of the AAX_ITransport part, which is what a reader casts it back to.
        slot = static_cast<AAX_ITransport*>(&mTransport);
        break;
      }
      [[fallthrough]];
    case FieldKind::kPrivateData:
    case FieldKind::kMeters:
    case FieldKind::kAuxOutput: {
      // A block has at least the size of a pointer. Where that is 8 bytes, a dataSize of 4 gets 8
      // bytes, as do meters, whose dataSize stays 0; the reset below is still told 4.
      const size_t size = static_cast<size_t>(std::max<int32_t>(decl.dataSize, static_cast<int32_t>(sizeof(void*))));
      auto block = std::make_unique<unsigned char[]>(size);
      // Something other than zeros, so that a reset that leaves bytes behind shows.
      std::memset(block.get(), 0xA5, size);
      slot = block.get();
      // Moving the unique_ptr leaves the bytes where they are, so the slot stays valid when
      // mBlocks grows.
      mBlocks.emplace_back(decl.field, std::move(block));
      break;
    }
    }
  }
  // A second pass, so that each slot is filled before the effect is first asked to reset a field.
  for (const FieldDecl& decl : mComponent.Fields()) {
    if (decl.kind != FieldKind::kPrivateData) continue;
    mFieldResets.emplace_back(decl.field, mEffect->ResetFieldData(decl.field, FieldBlock(decl.field),
                                                                  static_cast<uint32_t>(decl.dataSize)));
  }
}

unsigned char* AAXHostInstance::FieldBlock(AAX_CFieldIndex field)
{
  for (auto& [index, block] : mBlocks)
    if (index == field) return block.get();
  return nullptr;
}

int AAXHostInstance::NumInputs() const { return AAX_STEM_FORMAT_CHANNEL_COUNT(mInputStemFormat); }

int AAXHostInstance::NumOutputs() const { return AAX_STEM_FORMAT_CHANNEL_COUNT(mOutputStemFormat); }

// Keeps only addresses: inputs and outputs must stay alive and unresized until the render is over.
void AAXHostInstance::PrepareContext(const std::vector<std::vector<float>>& inputs,
                                     std::vector<std::vector<float>>& outputs, int nFrames, float untouched)
{
  if (static_cast<int>(inputs.size()) != NumInputs()) throw std::invalid_argument("one input buffer per channel");
  for (const auto& in : inputs)
    if (static_cast<int>(in.size()) < nFrames) throw std::invalid_argument("input shorter than the call");
  // A negative nFrames gives empty output buffers, yet mFrames still takes the negative value, so
  // a procedure can be shown such a count.
  outputs.assign(static_cast<size_t>(NumOutputs()), std::vector<float>(static_cast<size_t>(std::max(nFrames, 0)), untouched));
  for (size_t c = 0; c < mInPtrs.size(); ++c) mInPtrs[c] = const_cast<float*>(inputs[c].data());
  for (size_t c = 0; c < mOutPtrs.size(); ++c) mOutPtrs[c] = outputs[c].data();
  mFrames = nFrames;
  // Slots a test may have overwritten point at this host's own fields again.
  for (const FieldDecl& decl : mComponent.Fields()) {
    void*& slot = mSlots[static_cast<size_t>(decl.field)];
    if (decl.kind == FieldKind::kAudioIn) slot = mInPtrs.data();
    if (decl.kind == FieldKind::kAudioOut) slot = mOutPtrs.data();
    if (decl.kind == FieldKind::kBufferLength) slot = &mFrames;
  }
}

void AAXHostInstance::Render(const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                             int nFrames, float untouched)
{
  PrepareContext(inputs, outputs, nFrames, untouched);
  RenderBatch(mComponent, {Context()});
}

void AAXHostInstance::RenderBatch(const RecordingComponent& component, const std::vector<void*>& contexts)
{
  if (component.ProcessProcs().empty()) throw std::logic_error("component has no render procedure");
  void* const* begin = contexts.data();
  // The contexts go in as a begin pointer and an end pointer one past the last, so three contexts
  // end at begin + 3. Only the first registered procedure runs, the one whose properties gave the
  // stem formats.
  component.ProcessProcs().front().proc(const_cast<void**>(begin), begin + contexts.size());
}

std::string AAXHostInstance::ParamName(const char* id) const
{
  AAX_CString name;
  return mEffect->GetParameterName(id, &name) == AAX_SUCCESS ? name.Str() : std::string("<none>");
}

std::string AAXHostInstance::ParamValueString(const char* id) const
{
  AAX_CString text;
  return mEffect->GetParameterValueString(id, &text, 0) == AAX_SUCCESS ? text.Str() : std::string("<none>");
}

double AAXHostInstance::ParamNormalized(const char* id) const
{
  // Stays at -1.0, outside the normalised range of 0 to 1, if the effect writes no value.
  double value = -1.0;
  mEffect->GetParameterNormalizedValue(id, &value);
  return value;
}

int32_t AAXHostInstance::Changes() const
{
  int32_t changes = -1;
  mEffect->GetNumberOfChanges(&changes);
  return changes;
}

// Asks for the size first, then lets the effect fill a zeroed record of header plus size bytes. If
// the size call fails, GetChunk is skipped and that first error is the result.
std::vector<unsigned char> AAXHostInstance::GetChunk(AAX_CTypeID chunkID, AAX_Result* result) const
{
  uint32_t size = 0;
  AAX_Result r = mEffect->GetChunkSize(chunkID, &size);
  std::vector<unsigned char> record(kAAXChunkHeaderSize + size, 0);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
  chunk->fChunkID = chunkID;
  if (r == AAX_SUCCESS) r = mEffect->GetChunk(chunkID, chunk);
  if (result) *result = r;
  return record;
}

AAX_Result AAXHostInstance::SetChunk(AAX_CTypeID chunkID, const std::vector<unsigned char>& record)
{
  return mEffect->SetChunk(chunkID, reinterpret_cast<const AAX_SPlugInChunk*>(record.data()));
}

bool AAXHostInstance::CompareChunk(const std::vector<unsigned char>& record, AAX_Result* result) const
{
  // A call that fails without writing an answer counts as not equal; result tells the two apart.
  bool equal = false;
  const AAX_Result r = mEffect->CompareActiveChunk(reinterpret_cast<const AAX_SPlugInChunk*>(record.data()), &equal);
  if (result) *result = r;
  return equal;
}

std::vector<unsigned char> AAXHostInstance::MakeChunk(AAX_CTypeID chunkID, const std::vector<unsigned char>& data)
{
  std::vector<unsigned char> record(kAAXChunkHeaderSize + data.size(), 0);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
  // fSize counts the data alone: 5 bytes of data give fSize 5 in a record of kAAXChunkHeaderSize +
  // 5 bytes.
  chunk->fSize = static_cast<int32_t>(data.size());
  chunk->fChunkID = chunkID;
  std::copy(data.begin(), data.end(), record.begin() + kAAXChunkHeaderSize);
  return record;
}

// Resizing can move the pointer arrays, so the audio slots are set again. The new channel pointers
// are null until PrepareContext runs, and the effect is not notified.
void AAXHostInstance::SetStemFormats(uint32_t input, uint32_t output)
{
  mInputStemFormat = input;
  mOutputStemFormat = output;
  mInPtrs.assign(static_cast<size_t>(NumInputs()), nullptr);
  mOutPtrs.assign(static_cast<size_t>(NumOutputs()), nullptr);
  for (const FieldDecl& decl : mComponent.Fields()) {
    if (decl.kind == FieldKind::kAudioIn) mSlots[static_cast<size_t>(decl.field)] = mInPtrs.data();
    if (decl.kind == FieldKind::kAudioOut) mSlots[static_cast<size_t>(decl.field)] = mOutPtrs.data();
  }
}

AAX_IEffectGUI* AAXHostInstance::MakeGUI()
{
  const AAX_CreateEffectGUIProc create = mEffectDescriptor.CreateEffectGUI();
  // A second call returns the existing GUI, so there is at most one to release in the destructor.
  if (!create || mGUI) return mGUI;
  mGUI = create();
  if (mGUI) mGUI->Initialize(this);
  return mGUI;
}

AAX_Result AAXHostInstance::GetSampleRate(double* sampleRate) const
{
  if (!sampleRate) return AAX_ERROR_NULL_OBJECT;
  *sampleRate = mOptions.sampleRate;
  return AAX_SUCCESS;
}

AAX_Result AAXHostInstance::GetInputStemFormat(uint32_t* stemFormat) const
{
  if (!stemFormat) return AAX_ERROR_NULL_OBJECT;
  *stemFormat = mInputStemFormat;
  return AAX_SUCCESS;
}

AAX_Result AAXHostInstance::GetOutputStemFormat(uint32_t* stemFormat) const
{
  if (!stemFormat) return AAX_ERROR_NULL_OBJECT;
  *stemFormat = mOutputStemFormat;
  return AAX_SUCCESS;
}

AAX_IAutomationDelegate* AAXHostInstance::GetAutomationDelegate() const
{
  // The delegate's methods log requests and so are not const, while this getter is, hence the
  // cast.
  return mOptions.noAutomation ? nullptr : const_cast<AAXHostInstance*>(this);
}

void AAXHostInstance::ClearRequests()
{
  std::lock_guard<std::mutex> lock(mRequestsMutex);
  mRequests.clear();
}

void AAXHostInstance::Record(HostRequest request)
{
  std::lock_guard<std::mutex> lock(mRequestsMutex);
  mRequests.push_back(std::move(request));
}

AAX_Result AAXHostInstance::PostSetValueRequest(AAX_CParamID id, double normalizedValue)
{
  // Record has released the mutex by the time the effect is updated below. The effect may
  // therefore post further requests from inside the update without a deadlock.
  Record({HostRequest::kSet, id ? id : "", normalizedValue});
  if (!mOptions.answerSetRequests) return AAX_SUCCESS;
  return mEffect->UpdateParameterNormalizedValue(id, normalizedValue);
}

AAX_Result AAXHostInstance::PostTouchRequest(AAX_CParamID id)
{
  Record({HostRequest::kTouch, id ? id : "", 0.0});
  return AAX_SUCCESS;
}

AAX_Result AAXHostInstance::PostReleaseRequest(AAX_CParamID id)
{
  Record({HostRequest::kRelease, id ? id : "", 0.0});
  return AAX_SUCCESS;
}

} // namespace aaxhost
