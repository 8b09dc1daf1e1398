/*
 * Keeps a plug-in's parameters, presets and channel buffers, and moves audio between host memory
 * and the virtual ProcessBlock. ProcessHostBlock cuts a host block into slices of at most
 * mBlockSize frames; ProcessSlice picks host or scratch memory for each channel, and RunBlock
 * either calls ProcessBlock or bypasses it. A preset slot stores a serialized parameter block, so
 * capture and restore share SerializeParams and UnserializeParams. The mutex is recursive because
 * methods holding it call others that lock it again.
 */
#include "platform/iplug/IPlugBase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/igraphics/IGraphics.h"

namespace {
constexpr int kDefaultBlockSize = 1024;

// Treats both buffers as half-open ranges of n samples, so buffers that merely touch, with b equal
// to a + n, do not overlap.
bool Overlaps(const double* a, const double* b, int n)
{
  return a < b + n && b < a + n;
}
} // namespace

IPlugBase::IPlugBase(int nParams, const char* channelIOStr, int nPresets, const char* effectName,
                     const char* productName, const char* mfrName, int vendorVersion, int uniqueID,
                     int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst,
                     int plugScChans)
  : mEffectName(effectName ? effectName : "")
  , mProductName(productName ? productName : "")
  , mMfrName(mfrName ? mfrName : "")
  , mVersion(vendorVersion)
  , mUniqueID(uniqueID)
  , mMfrID(mfrID)
  , mLatency(latency)
  , mDoesMIDI(plugDoesMidi)
  , mStateChunks(plugDoesChunks)
  , mIsInst(plugIsInst)
  , mSideChainChannels(plugScChans)
  , mNParams(std::max(nParams, 0))
  , mParams(new IParam[static_cast<size_t>(std::max(nParams, 0))])
  , mPresets(static_cast<size_t>(std::max(nPresets, 0)))
{
  // Channels must exist before SetBlockSize gives them scratch buffers. mBlockSize starts at 0, so
  // the default size counts as a change and the buffers are allocated.
  ParseChannelIO(channelIOStr);
  SetBlockSize(kDefaultBlockSize);
}

IPlugBase::~IPlugBase()
{
  // The editor goes first, while the parameters and other members still exist.
  mGraphics.reset();
}

// Reads pairs such as "1-2 2-1", inputs before outputs. The channel arrays take the largest count
// on each side, here 2 inputs and 2 outputs, so one set of buffers serves each listed
// configuration.
void IPlugBase::ParseChannelIO(const char* channelIOStr)
{
  int maxIn = 0;
  int maxOut = 0;
  const char* p = channelIOStr ? channelIOStr : "";
  while (*p) {
    char* end = nullptr;
    const long nIn = std::strtol(p, &end, 10);
    // Parsing stops at the first malformed pair and keeps the pairs already read.
    if (end == p || *end != '-') break;
    const char* q = end + 1;
    const long nOut = std::strtol(q, &end, 10);
    if (end == q) break;
    // Limiting each count to 0 to 64 also bounds the scratch memory allocated later.
    const int in = static_cast<int>(std::clamp(nIn, 0L, 64L));
    const int out = static_cast<int>(std::clamp(nOut, 0L, 64L));
    mChannelIO.push_back({in, out});
    maxIn = std::max(maxIn, in);
    maxOut = std::max(maxOut, out);
    p = end;
    while (*p == ' ') ++p;
  }
  mInChannels.resize(static_cast<size_t>(maxIn));
  mOutChannels.resize(static_cast<size_t>(maxOut));
  mInPtrs.assign(static_cast<size_t>(maxIn), nullptr);
  mOutPtrs.assign(static_cast<size_t>(maxOut), nullptr);
}

int IPlugBase::GetEffectVersion(bool decimal) const
{
  // For example, 0x00010203 gives 10203 in decimal form. Minor and patch numbers of 100 or more
  // would spill into the digits of the field above.
  if (!decimal) return mVersion;
  const int major = (mVersion >> 16) & 0xFFFF;
  const int minor = (mVersion >> 8) & 0xFF;
  const int patch = mVersion & 0xFF;
  return major * 10000 + minor * 100 + patch;
}

bool IPlugBase::LegalIO(int nIn, int nOut) const
{
  return std::any_of(mChannelIO.begin(), mChannelIO.end(), [&](const ChannelIO& io) {
    return (nIn < 0 || io.mIn == nIn) && (nOut < 0 || io.mOut == nOut);
  });
}

bool IPlugBase::IsInChannelConnected(int idx) const
{
  return idx >= 0 && idx < NInChannels() && mInChannels[static_cast<size_t>(idx)].mConnected;
}

bool IPlugBase::IsOutChannelConnected(int idx) const
{
  return idx >= 0 && idx < NOutChannels() && mOutChannels[static_cast<size_t>(idx)].mConnected;
}

void IPlugBase::SetInputChannelConnections(int idx, int n, bool connected)
{
  Lock lock(mMutex);
  // A negative idx starts at channel 0 but the end stays idx + n, so idx -1 with n 3 changes
  // channels 0 and 1.
  for (int i = std::max(idx, 0); i < NInChannels() && i < idx + n; ++i)
    mInChannels[static_cast<size_t>(i)].mConnected = connected;
}

void IPlugBase::SetOutputChannelConnections(int idx, int n, bool connected)
{
  Lock lock(mMutex);
  for (int i = std::max(idx, 0); i < NOutChannels() && i < idx + n; ++i)
    mOutChannels[static_cast<size_t>(i)].mConnected = connected;
}

// Returns null for an index out of range, so callers with an unchecked index must test the result.
IParam* IPlugBase::GetParam(int idx)
{
  return (idx >= 0 && idx < mNParams) ? &mParams[static_cast<size_t>(idx)] : nullptr;
}

const IParam* IPlugBase::GetParam(int idx) const
{
  return (idx >= 0 && idx < mNParams) ? &mParams[static_cast<size_t>(idx)] : nullptr;
}

void IPlugBase::ApplyAllParameterChanges()
{
  Lock lock(mMutex);
  for (int i = 0; i < mNParams; ++i) ApplyParameterChange(i);
}

void IPlugBase::SetParameterFromGUI(int paramIdx, double normalizedValue)
{
  // Held across the store, the host notification and the apply step, so other code that takes the
  // mutex cannot run between them. ApplyParameterChange may lock it again on this thread.
  Lock lock(mMutex);
  IParam* param = GetParam(paramIdx);
  if (!param) return;
  param->SetNormalized(normalizedValue);
  InformHostOfParamChange(paramIdx, normalizedValue);
  ApplyParameterChange(paramIdx);
}

bool IPlugBase::SerializeParams(ByteChunk& chunk) const
{
  Lock lock(mMutex);
  // Values go out in index order with no count or header, so the reader needs the same parameter
  // order. On failure the values already appended stay in the chunk.
  for (int i = 0; i < mNParams; ++i)
    if (chunk.PutDouble(mParams[static_cast<size_t>(i)].Value()) == 0) return false;
  return true;
}

int IPlugBase::UnserializeParams(const ByteChunk& chunk, int startPos)
{
  Lock lock(mMutex);
  int pos = startPos;
  for (int i = 0; i < mNParams && pos >= 0; ++i) {
    double v = 0.0;
    pos = chunk.GetDouble(&v, pos);
    // A value that is not a number leaves the parameter as it was.
    if (v == v) mParams[static_cast<size_t>(i)].Set(v);
  }
  // Applied after the loop rather than per value, so an override that reads several parameters
  // sees the whole new set. This runs even when the read ended early.
  ApplyAllParameterChanges();
  return pos;
}

const char* IPlugBase::GetPresetName(int idx) const
{
  if (idx < 0 || idx >= NPresets()) return "";
  return mPresets[static_cast<size_t>(idx)].mName.c_str();
}

bool IPlugBase::PresetHasState(int idx) const
{
  return idx >= 0 && idx < NPresets() && mPresets[static_cast<size_t>(idx)].mInitialized;
}

void IPlugBase::MakeDefaultPreset(const char* name, int count)
{
  Lock lock(mMutex);
  for (int n = 0; n < count; ++n) {
    // Searches again for each copy, so filled slots are skipped wherever they lie; the call ends
    // quietly once no slot is free.
    auto slot = std::find_if(mPresets.begin(), mPresets.end(), [](const IPreset& p) { return !p.mInitialized; });
    if (slot == mPresets.end()) return;
    slot->mInitialized = true;
    slot->mName = (name && *name) ? name : "Empty";
    if (slot->mName.size() > IPreset::kMaxNameLen) slot->mName.resize(IPreset::kMaxNameLen);
    slot->mChunk.Clear();
    // A slot that cannot hold its state is an allocation failure of whoever fills it.
    if (!SerializeParams(slot->mChunk)) {
      // The slot is marked free again before throwing, so it is not taken for a filled one.
      slot->mInitialized = false;
      throw std::bad_alloc();
    }
  }
}

void IPlugBase::ModifyCurrentPreset(const char* name)
{
  Lock lock(mMutex);
  // The current slot may not exist, for example when the plug-in was built with no presets.
  if (mCurrentPresetIdx < 0 || mCurrentPresetIdx >= NPresets()) return;
  IPreset& preset = mPresets[static_cast<size_t>(mCurrentPresetIdx)];
  preset.mChunk.Clear();
  if (SerializeParams(preset.mChunk)) preset.mInitialized = true;
  if (name && *name) {
    preset.mName = name;
    if (preset.mName.size() > IPreset::kMaxNameLen) preset.mName.resize(IPreset::kMaxNameLen);
  }
}

bool IPlugBase::RestorePreset(int idx)
{
  Lock lock(mMutex);
  if (idx < 0 || idx >= NPresets()) return false;
  IPreset& preset = mPresets[static_cast<size_t>(idx)];
  bool restored = false;
  if (preset.mInitialized) {
    // UnserializeParams gives -1 when the block is too short, and the current index then stays as
    // it was.
    restored = UnserializeParams(preset.mChunk, 0) > 0;
  } else {
    // An empty slot captures the present values instead of changing them. Its number is one more
    // than the count of names containing "user preset", so with one such name the slot becomes
    // "user preset 2".
    int nUser = 0;
    for (const IPreset& p : mPresets)
      if (p.mName.find("user preset") != std::string::npos) ++nUser;
    preset.mInitialized = true;
    preset.mName = "user preset " + std::to_string(nUser + 1);
    preset.mChunk.Clear();
    restored = SerializeParams(preset.mChunk);
  }
  if (restored) {
    mCurrentPresetIdx = idx;
    // The stored values may have changed without the editor, so its controls are set again.
    RedrawParamControls();
  }
  return restored;
}

bool IPlugBase::SerializePresets(ByteChunk& chunk) const
{
  Lock lock(mMutex);
  // Each slot is written as a 32-bit name length, the name bytes, a state flag byte and, if the
  // flag is 1, the parameter block. The block has no length of its own, so UnserializePresets
  // relies on the parameter count to find the next slot.
  for (const IPreset& preset : mPresets) {
    const int nameLen = static_cast<int>(preset.mName.size());
    if (chunk.PutInt32(nameLen) == 0) return false;
    if (nameLen > 0 && chunk.PutBytes(preset.mName.data(), nameLen) == 0) return false;
    if (chunk.PutByte(preset.mInitialized ? 1 : 0) == 0) return false;
    // The size test keeps an empty state from counting as a failed append.
    if (preset.mInitialized && chunk.PutBytes(preset.mChunk.GetBytes(), preset.mChunk.Size()) == 0 &&
        preset.mChunk.Size() > 0)
      return false;
  }
  return true;
}

int IPlugBase::UnserializePresets(const ByteChunk& chunk, int startPos)
{
  Lock lock(mMutex);
  int pos = startPos;
  for (IPreset& preset : mPresets) {
    if (pos < 0) break;
    int32_t nameLen = 0;
    pos = chunk.GetInt32(&nameLen, pos);
    if (pos < 0) break;
    // A length of zero or less keeps the slot's present name and skips no bytes.
    if (nameLen >= 1) {
      // A name that runs past the chunk leaves the slot's name and ends the read.
      if (nameLen > chunk.Size() - pos) {
        pos = -1;
        break;
      }
      // Long names are cut to the limit, but the position below moves by the full stored length so
      // that the flag byte is read from the right place.
      const size_t stored = std::min<size_t>(static_cast<size_t>(nameLen), IPreset::kMaxNameLen);
      preset.mName.assign(reinterpret_cast<const char*>(chunk.GetBytes() + pos), stored);
      pos += nameLen;
    }
    uint8_t hasState = 0;
    pos = chunk.GetByte(&hasState, pos);
    if (pos < 0) break;
    preset.mInitialized = hasState == 1;
    if (preset.mInitialized) {
      // The block is decoded through the live parameters, which each filled slot overwrites in
      // turn.
      pos = UnserializeParams(chunk, pos);
      if (pos > 0) {
        preset.mChunk.Clear();
        // Captures what the parameters now hold, so the slot keeps values already limited to their
        // ranges.
        SerializeParams(preset.mChunk);
      }
    }
  }
  // The loop left the live parameters at the last slot read, so the current preset is loaded
  // again. If that slot holds no state, RestorePreset captures into it instead.
  RestorePreset(mCurrentPresetIdx);
  return pos;
}

void IPlugBase::SetBlockSize(int blockSize)
{
  // Larger host blocks are processed in slices; the scratch buffers stay a sane size.
  blockSize = std::min(blockSize, kMaxBlockSize);
  // A size below 1 must not get through: the slice loops advance by mBlockSize and would never end
  // at 0.
  if (blockSize < 1 || blockSize == mBlockSize) return;
  // ProcessHostBlock holds the same mutex, so buffers are not reallocated while a block is using
  // them.
  Lock lock(mMutex);
  for (IChannel& ch : mInChannels) {
    ch.mScratchBuf.assign(static_cast<size_t>(blockSize), 0.0);
    ch.mScratchDirty = false;
  }
  for (IChannel& ch : mOutChannels) ch.mScratchBuf.assign(static_cast<size_t>(blockSize), 0.0);
  mBlockSize = blockSize;
}

void IPlugBase::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  // Default pass-through, which copies only the channels present on both sides.
  const int n = std::min(NInChannels(), NOutChannels());
  for (int c = 0; c < n && nFrames > 0; ++c)
    if (outputs[c] != inputs[c]) std::memcpy(outputs[c], inputs[c], sizeof(double) * static_cast<size_t>(nFrames));
}

void IPlugBase::RunBlock(double** inputs, double** outputs, int nFrames, bool bypass)
{
  if (!bypass) {
    ProcessBlock(inputs, outputs, nFrames);
    return;
  }
  for (int c = 0; c < NOutChannels(); ++c) {
    // Inputs that share memory with an output were moved to scratch by ProcessSlice, so writing
    // one output here does not spoil an input still to be copied. Outputs without a matching input
    // become silent.
    if (c < NInChannels()) {
      if (outputs[c] != inputs[c]) std::memmove(outputs[c], inputs[c], sizeof(double) * static_cast<size_t>(nFrames));
    } else {
      std::fill_n(outputs[c], nFrames, 0.0);
    }
  }
}

void IPlugBase::ProcessHostBlock(const float* const* inputs, int nHostInputs, float* const* outputs,
                                 int nHostOutputs, int nFrames, EOutputMode mode, bool bypass)
{
  Lock lock(mMutex);
  // With a block size of 1024, 2500 frames run as slices of 1024, 1024 and 452. The mutex stays
  // held from the first slice to the last.
  for (int offset = 0; offset < nFrames; offset += mBlockSize)
    ProcessSlice(inputs, nHostInputs, outputs, nHostOutputs, offset, std::min(mBlockSize, nFrames - offset), mode,
                 bypass);
}

void IPlugBase::ProcessHostBlock(const double* const* inputs, int nHostInputs, double* const* outputs,
                                 int nHostOutputs, int nFrames, bool bypass)
{
  Lock lock(mMutex);
  for (int offset = 0; offset < nFrames; offset += mBlockSize)
    ProcessSlice(inputs, nHostInputs, outputs, nHostOutputs, offset, std::min(mBlockSize, nFrames - offset), bypass);
}

void IPlugBase::ProcessSlice(const float* const* inputs, int nHostInputs, float* const* outputs, int nHostOutputs,
                             int offset, int nFrames, EOutputMode mode, bool bypass)
{
  for (int c = 0; c < NInChannels(); ++c) {
    IChannel& ch = mInChannels[static_cast<size_t>(c)];
    double* scratch = ch.mScratchBuf.data();
    const float* src = (inputs && c < nHostInputs && ch.mConnected) ? inputs[c] : nullptr;
    if (src) {
      // The whole slice is widened into scratch before any output is written, so a host may pass
      // the same buffer for input and output.
      for (int i = 0; i < nFrames; ++i) scratch[i] = src[offset + i];
      ch.mScratchDirty = true;
    } else if (ch.mScratchDirty) {
      // Clears the whole buffer, not just nFrames, because an earlier slice may have been longer.
      // The dirty flag saves repeating this for each slice while the channel stays silent.
      std::fill(ch.mScratchBuf.begin(), ch.mScratchBuf.end(), 0.0);
      ch.mScratchDirty = false;
    }
    mInPtrs[static_cast<size_t>(c)] = scratch;
  }
  // Processing is 64-bit, so outputs are rendered into scratch and converted to float afterwards.
  for (int c = 0; c < NOutChannels(); ++c) mOutPtrs[static_cast<size_t>(c)] = mOutChannels[static_cast<size_t>(c)].mScratchBuf.data();

  RunBlock(mInPtrs.data(), mOutPtrs.data(), nFrames, bypass);

  for (int c = 0; c < NOutChannels() && c < nHostOutputs; ++c) {
    // An output that is disconnected or null is still rendered, but its samples stay in scratch.
    float* dst = (outputs && mOutChannels[static_cast<size_t>(c)].mConnected) ? outputs[c] : nullptr;
    if (!dst) continue;
    const double* result = mOutPtrs[static_cast<size_t>(c)];
    // Accumulating adds to what the host buffer already holds; replacing overwrites it.
    if (mode == EOutputMode::kAccumulate)
      for (int i = 0; i < nFrames; ++i) dst[offset + i] += static_cast<float>(result[i]);
    else
      for (int i = 0; i < nFrames; ++i) dst[offset + i] = static_cast<float>(result[i]);
  }
}

void IPlugBase::ProcessSlice(const double* const* inputs, int nHostInputs, double* const* outputs, int nHostOutputs,
                             int offset, int nFrames, bool bypass)
{
  // Outputs are resolved before inputs because the overlap test below looks through all of
  // mOutPtrs. Unusable host outputs point to scratch, so ProcessBlock still gets a writable buffer
  // for them.
  for (int c = 0; c < NOutChannels(); ++c) {
    IChannel& ch = mOutChannels[static_cast<size_t>(c)];
    double* dst = (outputs && c < nHostOutputs && ch.mConnected) ? outputs[c] : nullptr;
    mOutPtrs[static_cast<size_t>(c)] = dst ? dst + offset : ch.mScratchBuf.data();
  }
  for (int c = 0; c < NInChannels(); ++c) {
    IChannel& ch = mInChannels[static_cast<size_t>(c)];
    double* scratch = ch.mScratchBuf.data();
    const double* src = (inputs && c < nHostInputs && ch.mConnected) ? inputs[c] : nullptr;
    if (src) {
      src += offset;
      // In-place hosts: keep the input apart so that the block still sees what came in.
      const bool aliased = std::any_of(mOutPtrs.begin(), mOutPtrs.end(), [&](const double* out) {
        return Overlaps(src, out, nFrames);
      });
      if (aliased) {
        std::memcpy(scratch, src, sizeof(double) * static_cast<size_t>(nFrames));
        ch.mScratchDirty = true;
        src = scratch;
      }
      // The cast only fits the pointer type of ProcessBlock. Without overlap this is the host's
      // own input memory, so an override must not write to its inputs.
      mInPtrs[static_cast<size_t>(c)] = const_cast<double*>(src);
    } else {
      // Scratch is dirty here only after an overlapping input was copied into it, so inputs read
      // straight from the host cost no clearing later.
      if (ch.mScratchDirty) {
        std::fill(ch.mScratchBuf.begin(), ch.mScratchBuf.end(), 0.0);
        ch.mScratchDirty = false;
      }
      mInPtrs[static_cast<size_t>(c)] = scratch;
    }
  }
  RunBlock(mInPtrs.data(), mOutPtrs.data(), nFrames, bypass);
}

void IPlugBase::AttachGraphics(IGraphics* graphics)
{
  Lock lock(mMutex);
  // Owned from the start, so the editor is freed if a step below throws.
  std::unique_ptr<IGraphics> owned(graphics);
  if (!owned) return;
  // Passes the normalised position with true, whereas RedrawParamControls passes the stored value
  // with false.
  for (int i = 0; i < mNParams; ++i) owned->SetParameterFromPlug(i, mParams[static_cast<size_t>(i)].GetNormalized(), true);
  owned->PrepDraw();
  // Stored only once its controls and surfaces are ready; an editor attached earlier is destroyed
  // here.
  mGraphics = std::move(owned);
}

void IPlugBase::RedrawParamControls()
{
  Lock lock(mMutex);
  // Presets can be restored with no editor attached, and there is then nothing to update.
  if (!mGraphics) return;
  for (int i = 0; i < mNParams; ++i) mGraphics->SetParameterFromPlug(i, mParams[static_cast<size_t>(i)].Value(), false);
}

void IPlugBase::SetHost(const char* host, int version)
{
  Lock lock(mMutex);
  // A null name is stored as empty. Assigning may invalidate a pointer obtained earlier from
  // GetHostName.
  mHostName = host ? host : "";
  mHostVersion = version;
}
