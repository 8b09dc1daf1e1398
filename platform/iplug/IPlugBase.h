#pragma once
// The plug-in base every format layer derives from: identity, parameters, presets,
// channel buffers, the plug-in mutex, sample rate and block size, the saved parameter
// block, and the editor it owns once attached.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/iplug/ByteChunk.h"
#include "platform/iplug/IParam.h"
#include "platform/iplug/IPlugStructs.h"

class IGraphics;

// Four-character code, first character in the most significant byte.
constexpr int32_t MakeFourCC(const char (&code)[5])
{
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<uint8_t>(code[3])));
}

class IPlugBase {
public:
  using Mutex = std::recursive_mutex;
  using Lock = std::lock_guard<std::recursive_mutex>;
  static constexpr double kDefaultSampleRate = 44100.0;
  static constexpr int kMaxBlockSize = 1 << 20;

  IPlugBase(int nParams, const char* channelIOStr, int nPresets, const char* effectName,
            const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID,
            int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  IPlugBase(const IPlugBase&) = delete;
  IPlugBase& operator=(const IPlugBase&) = delete;

  // The first four virtual operations, in this order; the plug-in class overrides them.
  virtual ~IPlugBase();
  // Called by the format layer after a new sample rate or block size; takes the mutex itself.
  virtual void ResetForSampleRate() {}
  // Called after a parameter's stored value changed; takes the mutex itself.
  virtual void ApplyParameterChange(int /*paramIdx*/) {}
  // Called for every audio block with the mutex held: two inputs, two outputs, 64-bit.
  virtual void ProcessBlock(double** inputs, double** outputs, int nFrames);

  // Editor to plug-in: store a normalised value, tell the host, apply it.
  // UI thread; takes the mutex.
  virtual void SetParameterFromGUI(int paramIdx, double normalizedValue);
  // Host notifications of the editor's edits; formats route them to their hosts.
  virtual void BeginInformHostOfParamChange(int /*paramIdx*/) {}
  virtual void InformHostOfParamChange(int /*paramIdx*/, double /*normalizedValue*/) {}
  virtual void EndInformHostOfParamChange(int /*paramIdx*/) {}

  // The whole saved state is the parameter block.
  virtual bool SerializeState(ByteChunk& chunk) const { return SerializeParams(chunk); }
  virtual int UnserializeState(const ByteChunk& chunk, int startPos) { return UnserializeParams(chunk, startPos); }

  // Appends the 16 stored values as little-endian doubles; false if the buffer could not grow.
  bool SerializeParams(ByteChunk& chunk) const;
  // Reads and applies a parameter block from startPos; returns the position after it, or -1.
  int UnserializeParams(const ByteChunk& chunk, int startPos);

  // Identity.
  const char* GetEffectName() const { return mEffectName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  // Packed 0xMMMMmmpp, or major*10000 + minor*100 + patch when decimal.
  int GetEffectVersion(bool decimal) const;
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  int GetLatency() const { return mLatency; }
  bool DoesMIDI() const { return mDoesMIDI; }
  bool DoesStateChunks() const { return mStateChunks; }
  bool IsInst() const { return mIsInst; }
  int NSideChainChannels() const { return mSideChainChannels; }

  // Channel configurations.
  int NChannelIO() const { return static_cast<int>(mChannelIO.size()); }
  const ChannelIO& GetChannelIO(int idx) const { return mChannelIO[static_cast<size_t>(idx)]; }
  // True when some configuration has nIn inputs and nOut outputs; -1 matches any count.
  bool LegalIO(int nIn, int nOut) const;
  int NInChannels() const { return static_cast<int>(mInChannels.size()); }
  int NOutChannels() const { return static_cast<int>(mOutChannels.size()); }
  bool IsInChannelConnected(int idx) const;
  bool IsOutChannelConnected(int idx) const;
  // A channel that becomes disconnected reads silence from its scratch buffer again.
  void SetInputChannelConnections(int idx, int n, bool connected);
  void SetOutputChannelConnections(int idx, int n, bool connected);

  // Parameters.
  int NParams() const { return mNParams; }
  IParam* GetParam(int idx);
  const IParam* GetParam(int idx) const;
  // Re-applies every parameter in index order, under the mutex.
  void ApplyAllParameterChanges();

  // Presets.
  int NPresets() const { return static_cast<int>(mPresets.size()); }
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
  const char* GetPresetName(int idx) const;
  bool PresetHasState(int idx) const;
  // Fills the first `count` unfilled slots with the current values under `name` ("Empty" if none).
  // Throws std::bad_alloc when a slot cannot hold its state.
  void MakeDefaultPreset(const char* name, int count);
  // Captures the current values into the current slot; renames it when name is not empty.
  void ModifyCurrentPreset(const char* name = nullptr);
  // Applies slot idx (or captures into it when it holds no state) and makes it current.
  bool RestorePreset(int idx);
  bool SerializePresets(ByteChunk& chunk) const;
  int UnserializePresets(const ByteChunk& chunk, int startPos);

  // Audio settings.
  double GetSampleRate() const { return mSampleRate; }
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  int GetBlockSize() const { return mBlockSize; }
  // Resizes and zero-fills every scratch buffer when the size changes; ignores sizes below 1
  // and limits larger ones to kMaxBlockSize (longer host blocks run in slices).
  void SetBlockSize(int blockSize);

  // Hands a host block to ProcessBlock under the mutex. Channel c uses the host's buffer when
  // c is below the host's count, connected and not null; otherwise its scratch buffer. Blocks
  // longer than the block size run in slices. With bypass each output gets its input instead.
  enum class EOutputMode { kReplace, kAccumulate };
  void ProcessHostBlock(const float* const* inputs, int nHostInputs, float* const* outputs,
                        int nHostOutputs, int nFrames, EOutputMode mode = EOutputMode::kReplace,
                        bool bypass = false);
  void ProcessHostBlock(const double* const* inputs, int nHostInputs, double* const* outputs,
                        int nHostOutputs, int nFrames, bool bypass = false);

  // Editor.
  // Takes ownership; sets every control from its parameter and prepares the drawing surfaces.
  void AttachGraphics(IGraphics* graphics);
  IGraphics* GetGUI() const { return mGraphics.get(); }
  bool HasEditor() const { return mGraphics != nullptr; }
  // Sets every editor control from its parameter's stored value.
  void RedrawParamControls();

  // Host identification, as the format layer learnt it.
  void SetHost(const char* host, int version);
  const char* GetHostName() const { return mHostName.c_str(); }
  int GetHostVersion() const { return mHostVersion; }

  Mutex& GetMutex() const { return mMutex; }

private:
  void ParseChannelIO(const char* channelIOStr);
  void ProcessSlice(const float* const* inputs, int nHostInputs, float* const* outputs, int nHostOutputs,
                    int offset, int nFrames, EOutputMode mode, bool bypass);
  void ProcessSlice(const double* const* inputs, int nHostInputs, double* const* outputs, int nHostOutputs,
                    int offset, int nFrames, bool bypass);
  void RunBlock(double** inputs, double** outputs, int nFrames, bool bypass);

  std::string mEffectName;
  std::string mProductName;
  std::string mMfrName;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  int mLatency;
  bool mDoesMIDI;
  bool mStateChunks;
  bool mIsInst;
  int mSideChainChannels;

  int mNParams;
  std::unique_ptr<IParam[]> mParams;
  std::vector<IPreset> mPresets;
  int mCurrentPresetIdx = 0;
  std::vector<ChannelIO> mChannelIO;
  std::vector<IChannel> mInChannels;
  std::vector<IChannel> mOutChannels;
  // Per-block channel pointer arrays, sized once so processing allocates nothing.
  std::vector<double*> mInPtrs;
  std::vector<double*> mOutPtrs;
  double mSampleRate = kDefaultSampleRate;
  int mBlockSize = 0;
  std::string mHostName;
  int mHostVersion = 0;
  mutable Mutex mMutex;
  std::unique_ptr<IGraphics> mGraphics;
};
