#pragma once
// A test host that drives the RTAS deliverable as an RTAS host would: it loads its host
// libraries (DSI, DSPManager, DigiExt, and the DAE variant of the test's scenario) first, then
// the module, and reaches the module only through its four exports.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtassdk/RtasHostInterface.h"
#include "tests/hosts/rtas/FakeHostLibraries.h"

class RtasTestHost {
public:
  // Loads everything on first use.
  static RtasTestHost& Get();
  ~RtasTestHost();

  bool ModuleLoaded() const { return mModule != nullptr; }
  // The path the module was loaded by.
  const std::string& ModulePath() const { return mModulePath; }
  bool HasDAE() const { return mDAE != nullptr; }

  // The exports.
  int16_t NewPlugIn(int32_t unused) const;
  RtasRoutine GetRoutine(int32_t selector) const;
  int32_t WinPlugInOpen(int32_t interfaceNumber) const;
  int32_t WinPlugInClose() const;
  template <typename Proc>
  Proc Routine(int32_t selector) const
  {
    return reinterpret_cast<Proc>(GetRoutine(selector));
  }

  // The group, through the routines.
  bool GroupExists() const;
  RtasGroupInfo GroupInfo() const;
  RtasResult EffectTypeInfo(int32_t typeIndex, RtasEffectTypeInfo* info) const;

  // DAE's side: the routines the module handed over at load (null without the hand-over).
  int16_t OpenThroughDAE() const;
  int16_t CloseThroughDAE() const;
  void SetGestalt(int32_t result, int32_t answer) const;
  void SetQuantum(int32_t quantum) const;
  int32_t DAEInt(const char* routine) const;
  void* LastMidiClient() const;

  // DigiExt's side.
  int32_t ResourceFileOpens() const;
  int32_t ResourceFileCloses() const;
  std::string LastOpenedResourcePath() const;
  std::string LastClosedResourcePath() const;
  RtasByteOrderProc ByteOrderCallback() const;

private:
  RtasTestHost();
  void* Export(const char* name) const;
  void* HostProc(void* library, const char* name) const;

  void* mDSI = nullptr;
  void* mDSPManager = nullptr;
  void* mDigiExt = nullptr;
  void* mDAE = nullptr;
  void* mModule = nullptr;
  std::string mModulePath;
  std::vector<std::string> mCreatedPaths;
};

// One instance the host made of an effect type; destroyed with the object. Records what the
// module tells the host about its controls.
class HostProcess {
public:
  HostProcess(int32_t typeIndex, int32_t sampleRate = 48000);
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  RtasResult CreationResult() const { return mCreation; }
  RtasProcessRef Ref() const { return mRef; }
  explicit operator bool() const { return mRef != nullptr; }

  int32_t NumControls() const;
  RtasControlInfo ControlInfo(int32_t control) const;
  std::string ControlText(int32_t control, int32_t entry) const;
  double ControlValue(int32_t control) const;
  RtasResult SetControl(int32_t control, double value) const;
  int32_t IsAutomatable(int32_t control) const;
  int32_t MasterBypassControl() const;
  int32_t MaximumBlock() const;
  int32_t ChangeCounter() const;
  RtasResult Render(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, int32_t nFrames) const;

  int32_t NumChunks() const;
  RtasResult ChunkID(int32_t index, uint32_t* id) const;
  RtasResult ChunkName(uint32_t id, char* name, int32_t size) const;
  RtasResult ChunkSize(uint32_t id, int32_t* size) const;
  RtasResult GetChunk(uint32_t id, void* record) const;
  RtasResult SetChunk(uint32_t id, const void* record) const;
  RtasResult CompareChunk(uint32_t id, const void* record, uint8_t* isEqual) const;

  RtasResult OpenView(void* parent, RtasViewInfo* info) const;
  RtasResult DrawView() const;
  RtasResult CloseView() const;

  std::vector<std::pair<int32_t, double>> changes;
  std::vector<int32_t> touches;
  std::vector<int32_t> releases;

private:
  static void OnChange(void* context, int32_t control, double value);
  static void OnTouch(void* context, int32_t control);
  static void OnRelease(void* context, int32_t control);

  RtasHostCallbacks mCallbacks;
  RtasResult mCreation = 0;
  RtasProcessRef mRef = nullptr;
};
