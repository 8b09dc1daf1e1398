#pragma once
// One instance of a registered component, driven the way an AAX host drives it: made through
// creation routine 0, initialised with this host's controller, its context fields filled, its
// audio rendered through the component's render procedure, its parameters and chunks used,
// and its own calls (automation requests, controller questions) answered and recorded.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/aaxsdk/AAX_Chunk.h"
#include "platform/aaxsdk/AAX_IAutomationDelegate.h"
#include "platform/aaxsdk/AAX_IController.h"
#include "platform/aaxsdk/AAX_IEffectGUI.h"
#include "platform/aaxsdk/AAX_IEffectParameters.h"
#include "platform/aaxsdk/AAX_ITransport.h"
#include "platform/aaxsdk/AAX_IViewContainer.h"
#include "tests/hosts/aax/RecordingCollection.h"

namespace aaxhost {

struct HostRequest {
  enum Kind { kSet, kTouch, kRelease } kind;
  std::string id;
  double value = 0.0;
};

class HostTransport final : public AAX_ITransport {
public:
  AAX_Result IsTransportPlaying(bool* isPlaying) const override;
  AAX_Result GetCurrentTempo(double* beatsPerMinute) const override;
};

class HostViewContainer final : public AAX_IViewContainer {
public:
  void* GetPlatformView() const override { return platformView; }
  AAX_Result HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers) override;

  void* platformView = nullptr;
  // What the host answers a press with; AAX_SUCCESS takes it.
  AAX_Result mouseDownAnswer = AAX_ERROR_UNIMPLEMENTED;
  std::vector<std::pair<std::string, uint32_t>> mouseDowns;
};

class AAXHostInstance final : public AAX_IController, public AAX_IAutomationDelegate {
public:
  struct Options {
    double sampleRate = 48000.0;
    // Answer each set request at once with a parameter update, as a host does.
    bool answerSetRequests = true;
    // Offer no automation delegate.
    bool noAutomation = false;
  };

  AAXHostInstance(const RecordingEffect& effect, const RecordingComponent& component);
  AAXHostInstance(const RecordingEffect& effect, const RecordingComponent& component, Options options);
  ~AAXHostInstance();
  AAXHostInstance(const AAXHostInstance&) = delete;
  AAXHostInstance& operator=(const AAXHostInstance&) = delete;

  // False when creation routine 0 gave no object.
  bool Valid() const { return mEffect != nullptr; }
  AAX_IEffectParameters* Effect() const { return mEffect; }
  AAX_Result InitializeResult() const { return mInitializeResult; }
  // Result of resetting each private-data field, by field.
  const std::vector<std::pair<AAX_CFieldIndex, AAX_Result>>& FieldResets() const { return mFieldResets; }
  // The private-data block of a field, or null.
  unsigned char* FieldBlock(AAX_CFieldIndex field);

  int NumInputs() const;
  int NumOutputs() const;
  // One render call of nFrames: inputs holds one buffer per input channel, outputs is resized
  // to one buffer per output channel, each first filled with `untouched`.
  void Render(const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs, int nFrames,
              float untouched = 0.f);
  // Changes the frame count a prepared context announces.
  void SetFrameCount(int32_t nFrames) { mFrames = nFrames; }
  // This instance's context, for a batch.
  void* Context() { return mSlots.data(); }
  // For hosts that misbehave: the channel pointers a prepared context holds, and any slot of it.
  std::vector<float*>& InputPointers() { return mInPtrs; }
  std::vector<float*>& OutputPointers() { return mOutPtrs; }
  void SetSlot(AAX_CFieldIndex field, void* value) { mSlots.at(static_cast<size_t>(field)) = value; }
  // Prepares the context for a batch render of nFrames without calling the procedure (the
  // audio and frame count slots point at this host's fields again).
  void PrepareContext(const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                      int nFrames, float untouched = 0.f);
  // One call of the component's render procedure with these contexts.
  static void RenderBatch(const RecordingComponent& component, const std::vector<void*>& contexts);

  std::string ParamName(const char* id) const;
  std::string ParamValueString(const char* id) const;
  double ParamNormalized(const char* id) const;
  AAX_Result Update(const char* id, double normalizedValue) { return mEffect->UpdateParameterNormalizedValue(id, normalizedValue); }
  int32_t Changes() const;

  // The chunk record (header and data) the instance gives for chunkID, its identifier filled in.
  std::vector<unsigned char> GetChunk(AAX_CTypeID chunkID, AAX_Result* result = nullptr) const;
  AAX_Result SetChunk(AAX_CTypeID chunkID, const std::vector<unsigned char>& record);
  bool CompareChunk(const std::vector<unsigned char>& record, AAX_Result* result = nullptr) const;
  static std::vector<unsigned char> MakeChunk(AAX_CTypeID chunkID, const std::vector<unsigned char>& data);

  // Requests arrive from any thread; read them once the threads that make them are done.
  const std::vector<HostRequest>& Requests() const { return mRequests; }
  void ClearRequests();
  void SetAnswerSetRequests(bool answer) { mOptions.answerSetRequests = answer; }
  void SetStemFormats(uint32_t input, uint32_t output);

  // Makes the GUI object through creation routine 1 and initialises it with this controller.
  AAX_IEffectGUI* MakeGUI();
  AAX_IEffectGUI* GUI() const { return mGUI; }
  HostViewContainer& ViewContainer() { return mViewContainer; }

  // Controller.
  AAX_Result GetSampleRate(double* sampleRate) const override;
  AAX_Result GetInputStemFormat(uint32_t* stemFormat) const override;
  AAX_Result GetOutputStemFormat(uint32_t* stemFormat) const override;
  AAX_IAutomationDelegate* GetAutomationDelegate() const override;
  AAX_IEffectParameters* GetEffectParameters() const override { return mEffect; }

  // Automation delegate.
  AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) override;
  AAX_Result PostTouchRequest(AAX_CParamID id) override;
  AAX_Result PostReleaseRequest(AAX_CParamID id) override;

private:
  void BuildContext();
  void Record(HostRequest request);

  const RecordingEffect& mEffectDescriptor;
  const RecordingComponent& mComponent;
  Options mOptions;
  uint32_t mInputStemFormat;
  uint32_t mOutputStemFormat;
  AAX_IEffectParameters* mEffect = nullptr;
  AAX_IEffectGUI* mGUI = nullptr;
  AAX_Result mInitializeResult = AAX_ERROR_NULL_OBJECT;
  HostTransport mTransport;
  HostViewContainer mViewContainer;

  std::vector<void*> mSlots;
  std::vector<std::pair<AAX_CFieldIndex, std::unique_ptr<unsigned char[]>>> mBlocks;
  std::vector<std::pair<AAX_CFieldIndex, AAX_Result>> mFieldResets;
  std::vector<float*> mInPtrs;
  std::vector<float*> mOutPtrs;
  int32_t mFrames = 0;
  std::mutex mRequestsMutex;
  std::vector<HostRequest> mRequests;
};

} // namespace aaxhost
