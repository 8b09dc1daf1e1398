#pragma once
// The effect process that holds one plug-in object: it makes the host controls from the
// parameters, passes control changes in both directions, answers the chunk and view requests,
// and owns the plug-in object until the host destroys the process.

#include <memory>

#include "platform/iplug/rtas/IPlugCustomUI.h"
#include "platform/iplug/rtas/IPlugRTAS.h"
#include "platform/iplug/rtas/ProcessInterface.h"
#include "platform/rtassdk/CEffectProcess.h"

// Made by the plug-in's binding: a new plug-in object, or null when it could not be allocated.
// Construction failures go on to the caller.
IPlugRTAS* CreatePluginInstance();

class IPlugProcess : public ProcessInterface, public virtual CEffectProcess {
public:
  static constexpr OSType kMasterBypassID = RtasFourCC("bypa");
  static constexpr const char* kMasterBypassName = "Master Bypass\nMastrByp\nMByp\nByp";
  // Control ID of parameter i is this base plus i (" ld ").
  static constexpr OSType kParamIDBase = 0x206C6420;
  // The chunk record: size field, identifier field, then the parameter block.
  static constexpr int kChunkHeaderSize = 56;
  static constexpr int kChunkSizeOffset = 0;
  static constexpr int kChunkIDOffset = 20;
  static constexpr int kChunkIndex = 1;

  explicit IPlugProcess(OSType uniqueID);
  ~IPlugProcess() override;

  IPlugRTAS* GetPlug() const { return mPlug.get(); }
  IPlugCustomUI* GetCustomUI() const { return mCustomUI.get(); }

  // Library requests. Each runs on the host thread the library names in RtasEntryCallbacks.
  void EffectInit() override;
  void UpdateControlValueInAlgorithm(int32_t controlIndex) override;
  int32_t IsControlAutomatable(int32_t controlIndex) const override;
  int32_t GetControlUnderMouse() override;
  int32_t GetNumChunks() const override;
  ComponentResult GetChunkID(int32_t index, OSType* chunkID) const override;
  ComponentResult GetChunkSize(OSType chunkID, int32_t* size) const override;
  ComponentResult GetChunk(OSType chunkID, void* record) override;
  ComponentResult SetChunk(OSType chunkID, const void* record) override;
  ComponentResult CompareChunk(OSType chunkID, const void* record, uint8_t* isEqual) const override;
  CPlugInView* CreateCustomPlugInView() override;
  void SetViewPort(void* window) override;

  // ProcessInterface.
  void BeginHostControlEdit(int controlIndex) override;
  void EndHostControlEdit(int controlIndex) override;
  void SetHostControlValue(int controlIndex, double value) override;

protected:
  // Connects the first inputs and outputs the host gives, disconnects the rest.
  void ConnectChannels();

  std::unique_ptr<IPlugRTAS> mPlug;

private:
  std::unique_ptr<CPluginControl> MakeControl(int paramIdx) const;
  // The record's block as a parameter block of exactly the plug-in's length, or false.
  bool WriteBlock(ByteChunk& block) const;

  OSType mUniqueID;
  void* mModule;
  std::unique_ptr<IPlugCustomUI> mCustomUI;
  // The view last made for the host; the library disposes of it.
  CPlugInView* mView = nullptr;
  void* mDirectMidiClient = nullptr;
};
