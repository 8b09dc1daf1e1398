#pragma once
// The framework's RTAS layer: the plug-in base as an effect process holds it. Parameter i is
// host control i + 2 (control 1 is the host's master bypass).

#include "platform/iplug/IPlugBase.h"
#include "platform/iplug/rtas/ProcessInterface.h"

// Creation record of an RTAS instance: it carries nothing.
struct IPlugInstanceInfo {};

class IPlugRTAS : public IPlugBase {
public:
  static constexpr int kFirstParamControl = 2;

  IPlugRTAS(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
       const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
       bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
  ~IPlugRTAS() override;

  // Set by the effect process once it holds the object, cleared before it deletes it.
  void SetProcess(ProcessInterface* process) { mProcess = process; }
  ProcessInterface* GetProcess() const { return mProcess; }

  static int ControlOfParam(int paramIdx) { return paramIdx + kFirstParamControl; }
  static int ParamOfControl(int controlIndex) { return controlIndex - kFirstParamControl; }

  // Editor edits reach the host through the parameter's control. UI thread.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  // The parameter the editor last found under the mouse; the record is cleared when taken.
  // UI thread.
  void RecordParamUnderMouse(int paramIdx) { mParamUnderMouse = paramIdx; }
  int TakeParamUnderMouse();

private:
  ProcessInterface* mProcess = nullptr;
  int mParamUnderMouse = -1;
};
