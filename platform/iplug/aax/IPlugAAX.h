#pragma once
// The framework's AAX layer: the plug-in object is also the effect-parameters object the host
// holds. Host parameters are "MasterBypassID" and "1".."N" for parameter 0..N-1.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/igraphics/IGraphicsHostHooks.h"
#include "platform/iplug/IPlugBase.h"
#include "platform/iplug/aax/AAX_CIPlugParameters.h"

class AAX_IParameter;
class AAX_ITransport;
class AAX_IViewContainer;

// Creation record of an AAX instance: it carries nothing.
struct IPlugInstanceInfo {};

class IPlugAAX : public IPlugBase, public AAX_CIPlugParameters {
public:
  IPlugAAX(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
       const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
       bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  ~IPlugAAX() override;

  // Any host thread: stores the host's value, and for parameters 1..N applies it to the core
  // under the mutex and shows it in the editor. Unknown identifiers give -20001.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue) override;

  // Host thread. One chunk, index 0, identified by the unique ID: the parameter block.
  AAX_Result GetNumberOfChunks(int32_t* count) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
  // Applies the block, then (outside the mutex, so the host's answering updates can take it)
  // hands every parameter's value to the host.
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
  // Equal when every value in the record matches the current one as 32-bit floats; a record
  // that holds fewer values than there are parameters is not equal.
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) const override;

  // UI thread: the editor only asks the host for the value; the host's update applies it.
  void SetParameterFromGUI(int paramIdx, double normalizedValue) override;
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  // UI thread: the host's editor frame, while it shows the editor (null otherwise). While it
  // is there, the editor offers presses on parameter controls to the host first.
  void AttachViewContainer(AAX_IViewContainer* container);
  // UI thread: offers a press on a parameter's control to the host; true when the host took it.
  bool HostTakesParamMouseDown(int paramIdx, uint32_t modifiers);

  // Host identifier of a parameter ("" before effect initialisation or out of range).
  const char* ParamIDForHost(int paramIdx) const;
  // Parameter index of a host identifier; -1 for "MasterBypassID" and unknown ones.
  int ParamIndexFromID(AAX_CParamID id) const;

protected:
  // Host thread, once: makes the host parameters, takes the host's sample rate and resets.
  AAX_Result EffectInit() override;
  // Host audio thread, under the mutex for the whole call.
  void RenderAudio(AAX_SIPlugRenderInfo* info) override;

private:
  class HostHooks final : public IGraphicsHostHooks {
  public:
    explicit HostHooks(IPlugAAX& plug) : mPlug(plug) {}
    bool OfferPressToHost(int paramIdx, const IMouseMod& mod) override;

  private:
    IPlugAAX& mPlug;
  };

  void AddHostParameter(int paramIdx);
  AAX_IParameter* HostParam(int paramIdx) const;

  std::vector<std::string> mParamIDs;
  std::atomic<AAX_IParameter*> mBypassParam{nullptr};
  AAX_ITransport* mTransport = nullptr;
  std::atomic<AAX_IViewContainer*> mViewContainer{nullptr};
  HostHooks mHostHooks{*this};
};
