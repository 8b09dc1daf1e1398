/*
 * Turns editor edits into operations on the host controls of the effect process. An edit is
 * dropped while no process is set or when the index names no parameter, so nothing is sent during
 * construction or after the process has detached itself.
 */
#include "platform/iplug/rtas/IPlugRTAS.h"

IPlugRTAS::IPlugRTAS(IPlugInstanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
           const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
           bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans)
  : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion, uniqueID, mfrID,
              latency, plugDoesMidi, plugDoesChunks, plugIsInst, plugScChans)
{
}

IPlugRTAS::~IPlugRTAS() = default;

void IPlugRTAS::BeginInformHostOfParamChange(int paramIdx)
{
  if (mProcess && GetParam(paramIdx)) mProcess->BeginHostControlEdit(ControlOfParam(paramIdx));
}

void IPlugRTAS::InformHostOfParamChange(int paramIdx, double)
{
  // The control carries the stored value in the parameter's own unit, not the normalised one.
  const IParam* param = GetParam(paramIdx);
  // The passed value is ignored, so the parameter must already hold the new value when this is
  // called.
  if (mProcess && param) mProcess->SetHostControlValue(ControlOfParam(paramIdx), param->Value());
}

void IPlugRTAS::EndInformHostOfParamChange(int paramIdx)
{
  if (mProcess && GetParam(paramIdx)) mProcess->EndHostControlEdit(ControlOfParam(paramIdx));
}

// Resets the record to -1, so one find is reported once and a second call in a row gives -1.
int IPlugRTAS::TakeParamUnderMouse()
{
  const int idx = mParamUnderMouse;
  mParamUnderMouse = -1;
  return idx;
}
