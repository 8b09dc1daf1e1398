/*
 * Adapts a plug-in to an AAX host: it mirrors the plug-in's parameters as host parameters, renders
 * audio blocks, and saves and restores state as one chunk. EffectInit has to run before parameter
 * lookups find anything, since it fills mParamIDs. Edits from the editor go to the host parameter
 * and reach the plug-in's own value through UpdateParameterNormalizedValue, while a restored chunk
 * travels the other way. Rendering, applying a change and comparing state hold the same mutex.
 */
#include "platform/iplug/aax/IPlugAAX.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "platform/aaxsdk/AAX_CBinaryDisplayDelegate.h"
#include "platform/aaxsdk/AAX_CBinaryTaperDelegate.h"
#include "platform/aaxsdk/AAX_CLinearTaperDelegate.h"
#include "platform/aaxsdk/AAX_CNumberDisplayDelegate.h"
#include "platform/aaxsdk/AAX_CParameter.h"
#include "platform/aaxsdk/AAX_CStringDisplayDelegate.h"
#include "platform/aaxsdk/AAX_CUnitDisplayDelegateDecorator.h"
#include "platform/aaxsdk/AAX_Guarded.h"
#include "platform/aaxsdk/AAX_IController.h"
#include "platform/aaxsdk/AAX_IViewContainer.h"
#include "platform/aaxsdk/AAX_StemFormats.h"
#include "platform/igraphics/IGraphics.h"
#include "platform/iplug/aax/AAX_CIPlugTaperDelegate.h"
#include "platform/iplug/aax/AAX_SIPlugRenderInfo.h"

namespace {
constexpr int kContinuousSteps = 128;
// An absolute limit in the parameter's own units, because CompareActiveChunk compares plain
// values, not normalised ones.
constexpr double kCompareTolerance = 1e-5;
} // namespace

IPlugAAX::IPlugAAX(IPlugInstanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
           const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
           bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans)
  : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion, uniqueID, mfrID,
              latency, plugDoesMidi, plugDoesChunks, plugIsInst, plugScChans)
{
  SetHost("ProTools", 0);
}

IPlugAAX::~IPlugAAX()
{
  // The editor outlives this part of the object (the plug-in base deletes it).
  if (IGraphics* graphics = GetGUI()) graphics->SetHostHooks(nullptr);
}

AAX_Result IPlugAAX::EffectInit()
{
  // Parameters are added only once; a repeated call goes straight to the sample rate and the
  // reset.
  if (mParameterManager.NumParameters() == 0) {
    auto bypass = std::make_unique<AAX_CParameter<bool>>(
      cDefaultMasterBypassID, "Master Bypass", false, std::make_unique<AAX_CBinaryTaperDelegate<bool>>(),
      std::make_unique<AAX_CBinaryDisplayDelegate<bool>>("bypass", "on"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    // The raw pointer is taken before the move empties bypass. The parameter manager then owns the
    // object, whose address stays the same, and mBypassParam merely refers to it for the render
    // call.
    AAX_IParameter* bypassParam = bypass.get();
    mParameterManager.AddParameter(std::move(bypass));
    mBypassParam.store(bypassParam);

    // Reserving the full count keeps the strings in place while more are added, so pointers handed
    // out by ParamIDForHost stay valid.
    mParamIDs.reserve(static_cast<size_t>(NParams()));
    for (int i = 0; i < NParams(); ++i) AddHostParameter(i);
  }

  double sampleRate = 0.0;
  // A failed query or a zero, negative, infinite or NaN rate leaves the current rate as it is; the
  // reset below runs either way.
  if (Controller()->GetSampleRate(&sampleRate) == AAX_SUCCESS && std::isfinite(sampleRate) && sampleRate > 0.0)
    SetSampleRate(sampleRate);
  ResetForSampleRate();
  return AAX_SUCCESS;
}

void IPlugAAX::AddHostParameter(int paramIdx)
{
  const IParam* param = GetParam(paramIdx);
  // Host identifiers are one-based decimal text: index 0 becomes "1". ParamIndexFromID reverses
  // this, so the two must change together.
  mParamIDs.push_back(std::to_string(paramIdx + 1));
  const std::string& id = mParamIDs.back();

  if (param->Type() == IParam::kTypeBool) {
    // The map is keyed by parameter value. If two texts share a value, emplace keeps the first.
    std::map<int, std::string> texts;
    for (int t = 0; t < param->NDisplayTexts(); ++t) {
      int key = 0;
      const char* text = nullptr;
      if (param->GetDisplayTextAtIdx(t, &key, &text)) texts.emplace(key, text);
    }
    auto hostParam = std::make_unique<AAX_CParameter<int>>(
      id, param->GetNameForHost(), static_cast<int>(param->Default()),
      std::make_unique<AAX_CLinearTaperDelegate<int, 0>>(static_cast<int>(param->Min()), static_cast<int>(param->Max())),
      std::make_unique<AAX_CStringDisplayDelegate<int>>(std::move(texts)), param->GetCanAutomate());
    // One step per display text, so the host offers as many positions as there are texts.
    hostParam->SetNumberOfSteps(param->NDisplayTexts());
    hostParam->SetType(AAX_eParameterType_Discrete);
    mParameterManager.AddParameter(std::move(hostParam));
    return;
  }

  // Continuous parameters (the framework has no integer kind).
  auto hostParam = std::make_unique<AAX_CParameter<double>>(
    id, param->GetNameForHost(), param->Default(),
    std::make_unique<AAX_CIPlugTaperDelegate<double>>(param->Min(), param->Max(), param->Shape()),
    std::make_unique<AAX_CUnitDisplayDelegateDecorator<double>>(
      std::make_unique<AAX_CNumberDisplayDelegate<double, 2, 0>>(), param->GetLabelForHost()),
    param->GetCanAutomate());
  hostParam->SetNumberOfSteps(kContinuousSteps);
  hostParam->SetType(AAX_eParameterType_Continuous);
  mParameterManager.AddParameter(std::move(hostParam));
}

AAX_IParameter* IPlugAAX::HostParam(int paramIdx) const
{
  // The size of mParamIDs is the limit, not NParams(), so an index whose host parameter has not
  // been added yet gives null.
  if (paramIdx < 0 || static_cast<size_t>(paramIdx) >= mParamIDs.size()) return nullptr;
  return mParameterManager.GetParameterByID(mParamIDs[static_cast<size_t>(paramIdx)].c_str());
}

const char* IPlugAAX::ParamIDForHost(int paramIdx) const
{
  if (paramIdx < 0 || static_cast<size_t>(paramIdx) >= mParamIDs.size()) return "";
  return mParamIDs[static_cast<size_t>(paramIdx)].c_str();
}

int IPlugAAX::ParamIndexFromID(AAX_CParamID id) const
{
  if (!id || !*id) return -1;
  long number = 0;
  for (const char* p = id; *p; ++p) {
    // Stopping once number exceeds NParams() keeps a long digit string from overflowing. With 12
    // parameters, "12" gives index 11, while "13" passes the loop and is refused by the range
    // check below.
    if (*p < '0' || *p > '9' || number > NParams()) return -1;
    number = number * 10 + (*p - '0');
  }
  const long idx = number - 1;
  return (idx >= 0 && idx < NParams()) ? static_cast<int>(idx) : -1;
}

void IPlugAAX::RenderAudio(AAX_SIPlugRenderInfo* info)
{
  // Held for the whole block, so a parameter update cannot land in the middle of it.
  Lock lock(GetMutex());
  bool bypass = false;
  // Before EffectInit has stored the bypass parameter the pointer is null and the block is
  // processed normally.
  if (const AAX_IParameter* bypassParam = mBypassParam.load()) bypassParam->GetValueAsBool(&bypass);

  uint32_t inputFormat = AAX_eStemFormat_None;
  uint32_t outputFormat = AAX_eStemFormat_None;
  if (const AAX_IController* controller = Controller()) {
    controller->GetInputStemFormat(&inputFormat);
    controller->GetOutputStemFormat(&outputFormat);
  }
  // Uses the smaller of what the host delivers and what the plug-in has: a stereo input into a
  // one-channel plug-in gives nIn = 1.
  const int nIn = std::min(AAX_STEM_FORMAT_CHANNEL_COUNT(inputFormat), NInChannels());
  const int nOut = std::min(AAX_STEM_FORMAT_CHANNEL_COUNT(outputFormat), NOutChannels());

  // The transport node belongs to this call's context, so the pointer is replaced on each render.
  mTransport = info->mTransportNode;
  const int nFrames = info->mNumSamples ? *info->mNumSamples : 0;

  // Splits the channels at nIn: with four plug-in inputs and two delivered, channels 0 and 1 are
  // connected, and 2 and 3 are disconnected. Outputs are split the same way at nOut.
  SetInputChannelConnections(0, nIn, true);
  SetInputChannelConnections(nIn, NInChannels() - nIn, false);
  SetOutputChannelConnections(0, nOut, true);
  SetOutputChannelConnections(nOut, NOutChannels() - nOut, false);

  // Slices blocks longer than the scratch buffers; bypass copies input to output unprocessed.
  ProcessHostBlock(info->mAudioInputs, nIn, info->mAudioOutputs, nOut, nFrames, EOutputMode::kReplace, bypass);
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue)
{
  return AAX_Guarded([&] {
    AAX_IParameter* hostParam = mParameterManager.GetParameterByID(id);
    // An unknown identifier is refused before anything has changed.
    if (!hostParam) return static_cast<AAX_Result>(AAX_ERROR_INVALID_PARAMETER_ID);
    hostParam->UpdateNormalizedValue(normalizedValue);

    const int paramIdx = ParamIndexFromID(id);
    // When GetParam finds no plug-in parameter for the identifier, only the host's copy is
    // updated, and the change is still marked and counted.
    if (IParam* param = GetParam(paramIdx)) {
      // Covers both the new value and ApplyParameterChange, so a render call sees neither one
      // without the other.
      Lock lock(GetMutex());
      param->SetNormalized(normalizedValue);
      // Reads the value back, so the editor shows what the parameter holds rather than the raw
      // input.
      if (IGraphics* graphics = GetGUI()) graphics->SetParameterFromPlug(paramIdx, param->GetNormalized(), true);
      ApplyParameterChange(paramIdx);
    }
    const AAX_Result result = MarkParameterChanged(id);
    CountChange();
    return result;
  });
}

AAX_Result IPlugAAX::GetNumberOfChunks(int32_t* count) const
{
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = 1;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
  if (!chunkID) return AAX_ERROR_NULL_OBJECT;
  // Index 0 is the single valid one; its chunk is identified by the plug-in's unique ID, which the
  // other chunk methods check.
  if (index != 0) {
    *chunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *chunkID = static_cast<AAX_CTypeID>(GetUniqueID());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const
{
  if (!size) return AAX_ERROR_NULL_OBJECT;
  *size = 0;
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID())) return AAX_ERROR_INVALID_CHUNK_ID;
  return AAX_Guarded([&] {
    // The size is found by serialising the parameters into a temporary chunk and measuring it.
    ByteChunk data;
    if (!SerializeParams(data)) return static_cast<AAX_Result>(AAX_ERROR_INVALID_CHUNK_ID);
    *size = static_cast<uint32_t>(data.Size());
    return static_cast<AAX_Result>(AAX_SUCCESS);
  });
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID())) return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  return AAX_Guarded([&] {
    ByteChunk data;
    if (!SerializeParams(data)) return static_cast<AAX_Result>(AAX_ERROR_INVALID_CHUNK_ID);
    // fSize counts the data bytes alone. The caller must have allocated room for as many as
    // GetChunkSize reports.
    chunk->fSize = data.Size();
    if (data.Size() > 0) std::memcpy(AAX_ChunkData(chunk), data.GetBytes(), static_cast<size_t>(data.Size()));
    return static_cast<AAX_Result>(AAX_SUCCESS);
  });
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID())) return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  return AAX_Guarded([&] {
    ByteChunk data;
    const int32_t size = AAX_ChunkDataSize(chunk);
    if (size > 0) data.PutBytes(AAX_ChunkData(chunk), size);
    // A short block applies as far as it goes; that outcome is not an error for the host.
    UnserializeParams(data, 0);
    // Restoring changes only the plug-in's own values, so each host parameter is now set from them
    // to bring the two sides back together.
    for (int i = 0; i < NParams(); ++i)
      if (AAX_IParameter* hostParam = HostParam(i)) hostParam->SetNormalizedValue(GetParam(i)->GetNormalized());
    RedrawParamControls();
    CountChange();
    return static_cast<AAX_Result>(AAX_SUCCESS);
  });
}

AAX_Result IPlugAAX::CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) const
{
  if (!chunk || !isEqual) return AAX_ERROR_NULL_OBJECT;
  *isEqual = true;
  // A chunk with another identifier counts as equal and its data is not read.
  if (chunk->fChunkID != static_cast<AAX_CTypeID>(GetUniqueID())) return AAX_SUCCESS;

  // Whole doubles only: 20 bytes give 2 stored values and the last 4 bytes are ignored.
  const int nStored = AAX_ChunkDataSize(chunk) / static_cast<int>(sizeof(double));
  const unsigned char* data = AAX_ChunkData(chunk);
  Lock lock(GetMutex());
  for (int i = 0; i < NParams(); ++i) {
    // Fewer stored values than parameters means the states differ; surplus stored values are not
    // looked at.
    if (i >= nStored) {
      *isEqual = false;
      break;
    }
    // Values lie in parameter order as little-endian doubles, so parameter 3 is read from bytes 24
    // to 31.
    const double stored = std::bit_cast<double>(ByteChunk::LoadLE64(data + sizeof(double) * static_cast<size_t>(i)));
    const float current = static_cast<float>(GetParam(i)->Value());
    // Both sides are cut to float first, so precision beyond float does not count as a change. A
    // current value of 0.5 matches a stored 0.500001 but not 0.5001. The negated test also makes a
    // NaN count as different.
    if (!(std::fabs(static_cast<double>(current) - static_cast<double>(static_cast<float>(stored))) < kCompareTolerance)) {
      *isEqual = false;
      break;
    }
  }
  return AAX_SUCCESS;
}

void IPlugAAX::SetParameterFromGUI(int paramIdx, double normalizedValue)
{
  InformHostOfParamChange(paramIdx, normalizedValue);
}

void IPlugAAX::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  AAX_IParameter* hostParam = HostParam(paramIdx);
  if (!hostParam) return;
  const AAX_IController* controller = Controller();
  // With an automation delegate only the host parameter is set here; the plug-in's own value
  // follows when the host calls UpdateParameterNormalizedValue.
  if (controller && controller->GetAutomationDelegate()) {
    hostParam->SetNormalizedValue(normalizedValue);
  } else {
    // No host to answer: apply it the way the host's update would.
    UpdateParameterNormalizedValue(hostParam->Identifier(), normalizedValue);
  }
}

void IPlugAAX::BeginInformHostOfParamChange(int paramIdx)
{
  // Touch opens an edit gesture, and EndInformHostOfParamChange must close it.
  if (AAX_IParameter* hostParam = HostParam(paramIdx)) hostParam->Touch();
}

void IPlugAAX::EndInformHostOfParamChange(int paramIdx)
{
  // This Release ends the touch; it does not drop an object reference.
  if (AAX_IParameter* hostParam = HostParam(paramIdx)) hostParam->Release();
}

void IPlugAAX::AttachViewContainer(AAX_IViewContainer* container)
{
  // Stored before the hooks change: on attaching, the container is ready when the first press
  // arrives, and on detaching, a late press already finds null.
  mViewContainer.store(container);
  if (IGraphics* graphics = GetGUI()) graphics->SetHostHooks(container ? &mHostHooks : nullptr);
}

bool IPlugAAX::HostHooks::OfferPressToHost(int paramIdx, const IMouseMod& mod)
{
  // Modifiers are bit flags, so several held at once combine into one value.
  uint32_t modifiers = AAX_eModifiers_None;
  if (mod.S) modifiers |= AAX_eModifiers_Shift;
  if (mod.C) modifiers |= AAX_eModifiers_Control;
  if (mod.A) modifiers |= AAX_eModifiers_Alt;
  if (mod.R) modifiers |= AAX_eModifiers_SecondaryButton;
  return mPlug.HostTakesParamMouseDown(paramIdx, modifiers);
}

bool IPlugAAX::HostTakesParamMouseDown(int paramIdx, uint32_t modifiers)
{
  // Loaded once, so the null check and the call below use the same pointer even if the view is
  // detached meanwhile.
  AAX_IViewContainer* container = mViewContainer.load();
  if (!container || !HostParam(paramIdx)) return false;
  // Only a success code means the host took the press; for any other result the answer is false,
  // as it is without a container or host parameter.
  return container->HandleParameterMouseDown(ParamIDForHost(paramIdx), modifiers) == AAX_SUCCESS;
}
