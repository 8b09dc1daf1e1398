#pragma once
// One plug-in instance as the library sees it: its host controls, channel counts, sample rate,
// change counter and chunk descriptions, and the requests the plug-in answers by overriding.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtassdk/CPluginControl.h"
#include "platform/rtassdk/RtasHostInterface.h"
#include "platform/rtassdk/RtasTypes.h"

class CPlugInView;

class CEffectProcess {
public:
  // The library's own chunk, which it describes for every process.
  static constexpr OSType kControlsStateChunkID = RtasFourCC("cctl");
  static constexpr const char* kControlsStateChunkName = "Complete Controls State";

  CEffectProcess();
  virtual ~CEffectProcess();
  CEffectProcess(const CEffectProcess&) = delete;
  CEffectProcess& operator=(const CEffectProcess&) = delete;

  // Set by the library when the host instantiates a type, before effect initialisation.
  void SetUpForHost(int32_t nInputs, int32_t nOutputs, int32_t sampleRate, const RtasHostCallbacks* host);

  // Requests the library makes of the plug-in; the defaults answer for a process that
  // offers nothing.
  // Once the process is set up: make the controls and get ready to render.
  virtual void EffectInit() {}
  // After the host changed control controlIndex.
  virtual void UpdateControlValueInAlgorithm(int32_t /*controlIndex*/) {}
  virtual int32_t IsControlAutomatable(int32_t controlIndex) const;
  // Control under the editor's mouse, or 0.
  virtual int32_t GetControlUnderMouse() { return 0; }
  virtual int32_t GetNumChunks() const { return 0; }
  virtual ComponentResult GetChunkID(int32_t index, OSType* chunkID) const;
  // Looks the identifier up among the chunk descriptions; writes nothing when it is not there.
  virtual ComponentResult GetChunkName(OSType chunkID, char* name, int32_t size) const;
  virtual ComponentResult GetChunkSize(OSType chunkID, int32_t* size) const;
  virtual ComponentResult GetChunk(OSType chunkID, void* record);
  virtual ComponentResult SetChunk(OSType chunkID, const void* record);
  virtual ComponentResult CompareChunk(OSType chunkID, const void* record, uint8_t* isEqual) const;
  // The container of the plug-in's view, owned by the caller; null when there is none.
  virtual CPlugInView* CreateCustomPlugInView() { return nullptr; }
  // The host placed the view in this window, or took it away (null).
  virtual void SetViewPort(void* /*window*/) {}

  // Controls, numbered from 1.
  int32_t AddControl(std::unique_ptr<CPluginControl> control);
  int32_t NumControls() const { return static_cast<int32_t>(mControls.size()); }
  // Null for a number that names no control.
  CPluginControl* GetControl(int32_t controlIndex) const;
  void DefineMasterBypassControlIndex(int32_t controlIndex) { mMasterBypassControl = controlIndex; }
  int32_t GetMasterBypassControlIndex() const { return mMasterBypassControl; }
  // The host's master bypass is engaged.
  bool IsBypassed() const;

  // A change from the host: stores it and tells the plug-in. False when no such control.
  bool SetControlValueFromHost(int32_t controlIndex, double value);
  // A change from the plug-in: stores it and tells the host. False when no such control.
  bool SetControlValueFromPlugIn(int32_t controlIndex, double value);
  void TouchControl(int32_t controlIndex);
  void ReleaseControl(int32_t controlIndex);

  int32_t GetChangeCounter() const { return mChangeCounter; }
  void IncrementChangeCounter() { ++mChangeCounter; }
  int32_t GetNumInputs() const { return mNumInputs; }
  int32_t GetNumOutputs() const { return mNumOutputs; }
  int32_t GetSampleRate() const { return mSampleRate; }

protected:
  void AddChunkDescription(OSType chunkID, const char* name);

private:
  struct ChunkDescription {
    OSType id;
    std::string name;
  };

  std::vector<std::unique_ptr<CPluginControl>> mControls;
  std::vector<ChunkDescription> mChunkDescriptions;
  int32_t mMasterBypassControl = 0;
  int32_t mChangeCounter = 0;
  int32_t mNumInputs = 0;
  int32_t mNumOutputs = 0;
  int32_t mSampleRate = 44100;
  RtasHostCallbacks mHost{};
};
