/*
 * Presents the plug-in to a VST 2 host through an AEffect record of C function pointers. The
 * constructor fills the record, and the static callbacks find the instance again from it. The
 * audio and parameter callbacks swallow exceptions, since none may cross into the host's C code.
 * Parameter callbacks take the mutex themselves, while audio callbacks leave that to
 * ProcessHostBlock. Edits, MIDI and identity questions travel the other way, through CallHost.
 */
#include "platform/iplug/vst2/IPlugVST.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/igraphics/IGraphics.h"
#include "platform/vst2sdk/VstOpcodes.h"

namespace {
// Sets only the count and the type; the entries for single speakers are left alone. Counts other
// than 0, 1 and 2 are reported as user-defined.
void InitSpeakerArrangement(VstSpeakerArrangement& arrangement, int nChannels)
{
  arrangement.numChannels = nChannels;
  if (nChannels == 0) arrangement.type = kSpeakerArrEmpty;
  else if (nChannels == 1) arrangement.type = kSpeakerArrMono;
  else if (nChannels == 2) arrangement.type = kSpeakerArrStereo;
  else arrangement.type = kSpeakerArrUserDefined;
}

// The editor rectangle has 16-bit sides: 40000 becomes 32767 and a negative size becomes 0, where
// a plain cast could wrap.
int16_t ClampToInt16(int v)
{
  return static_cast<int16_t>(std::clamp(v, 0, static_cast<int>(INT16_MAX)));
}
} // namespace

IPlugVST::IPlugVST(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets,
                   const char* effectName, const char* productName, const char* mfrName, int vendorVersion,
                   int uniqueID, int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst,
                   int plugScChans)
  : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion, uniqueID, mfrID,
              latency, plugDoesMidi, plugDoesChunks, plugIsInst, plugScChans)
  , mHostCallback(instanceInfo.mVSTHostCallback)
{
  mAEffect.magic = kEffectMagic;
  mAEffect.dispatcher = VSTDispatcher;
  mAEffect.process = VSTProcess;
  mAEffect.setParameter = VSTSetParameter;
  mAEffect.getParameter = VSTGetParameter;
  // The base class is fully built by now, so its program, parameter and channel counts can be
  // copied.
  mAEffect.numPrograms = NPresets();
  mAEffect.numParams = NParams();
  mAEffect.numInputs = NInChannels();
  mAEffect.numOutputs = NOutChannels();
  // Both replacing forms are announced, so both of their function pointers must be set below.
  mAEffect.flags = effFlagsCanReplacing | effFlagsCanDoubleReplacing;
  if (LegalIO(1, -1)) mAEffect.flags |= effFlagsCanMono;
  if (plugDoesChunks) mAEffect.flags |= effFlagsProgramChunks;
  if (plugIsInst) mAEffect.flags |= effFlagsIsSynth;
  mAEffect.initialDelay = latency;
  mAEffect.ioRatio = 1.0f;
  // The host's callbacks receive only the AEffect pointer, so the record has to carry the
  // instance.
  mAEffect.object = this;
  mAEffect.uniqueID = uniqueID;
  mAEffect.version = GetEffectVersion(true);
  mAEffect.processReplacing = VSTProcessReplacing;
  mAEffect.processDoubleReplacing = VSTProcessDoubleReplacing;

  InitSpeakerArrangement(mInputSpkrArr, NInChannels());
  InitSpeakerArrangement(mOutputSpkrArr, NOutChannels());
}

IPlugVST::~IPlugVST() = default;

AEffect* IPlugVST::GetAEffect()
{
  Lock lock(GetMutex());
  // The plug-in attaches its editor in its own constructor, after this layer's.
  if (const IGraphics* gui = GetGUI()) {
    // The flag is set or cleared on each call, so the record follows the editor's presence at that
    // moment.
    mAEffect.flags |= effFlagsHasEditor;
    // The order is top, left, bottom, right, so height comes before width: an 800 by 600 editor
    // gives 0, 0, 600, 800.
    mEditRect = ERect{0, 0, ClampToInt16(gui->Height()), ClampToInt16(gui->Width())};
  } else {
    mAEffect.flags &= ~effFlagsHasEditor;
    mEditRect = ERect{};
  }
  return &mAEffect;
}

// Without a host callback every request is answered with 0, so callers need no check of their own.
intptr_t IPlugVST::CallHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  return mHostCallback ? mHostCallback(&mAEffect, opcode, index, value, ptr, opt) : 0;
}

// Opens an edit gesture at the host; EndInformHostOfParamChange must close it for the same
// parameter.
void IPlugVST::BeginInformHostOfParamChange(int paramIdx)
{
  CallHost(audioMasterBeginEdit, paramIdx);
}

void IPlugVST::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  // VST 2 automation values are normalised floats, so the value is only narrowed, not converted to
  // the parameter's unit.
  CallHost(audioMasterAutomate, paramIdx, 0, nullptr, static_cast<float>(normalizedValue));
}

void IPlugVST::EndInformHostOfParamChange(int paramIdx)
{
  CallHost(audioMasterEndEdit, paramIdx);
}

void IPlugVST::AskHostIdentity()
{
  if (mHostIdentityAsked) return;
  // Set before the host is called, so a call back into this method during the question does not
  // ask again.
  mHostIdentityAsked = true;
  // One byte more than the host may fill, so its text ends here even if it forgets to.
  char product[kVstMaxProductStrLen + 1] = {};
  CallHost(audioMasterGetProductString, 0, 0, product);
  product[kVstMaxProductStrLen] = '\0';
  intptr_t version = 0;
  // A host that gives no product name is not asked for its version, which then stays 0.
  if (product[0]) version = CallHost(audioMasterGetVendorVersion);
  // The host answers with a pointer-sized integer, which may exceed an int, so it is limited
  // before the cast.
  SetHost(product, static_cast<int>(std::clamp<intptr_t>(version, INT_MIN, INT_MAX)));
}

// Sends the host a fresh event that keeps only the frame offset and the three MIDI bytes. The
// remaining fields, such as note length and detune, stay zero.
void IPlugVST::SendMidiMsg(const VstMidiEvent& received)
{
  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = static_cast<int32_t>(sizeof(VstMidiEvent));
  event.deltaFrames = received.deltaFrames;
  event.flags = kVstMidiEventIsRealtime;
  std::memcpy(event.midiData, received.midiData, 3);
  VstEvents list{};
  list.numEvents = 1;
  // One event fits the array inside VstEvents, so no longer list has to be allocated. Both objects
  // live on the stack and are valid only during the call.
  list.events[0] = reinterpret_cast<VstEvent*>(&event);
  CallHost(audioMasterProcessEvents, 0, 0, &list);
}

// Passes each MIDI event in the list back to the host in its original order. Null entries and
// other kinds, such as system exclusive, are skipped.
void IPlugVST::ProcessEvents(const VstEvents* events)
{
  if (!events) return;
  // Hosts allocate the list with as many pointers as it holds events.
  VstEvent* const* list = events->events;
  for (int32_t i = 0; i < events->numEvents; ++i) {
    const VstEvent* event = list[i];
    if (!event || event->type != kVstMidiType) continue;
    VstMidiEvent midi;
    // Copied only after the type check, since the list's pointers are to the general event type.
    std::memcpy(&midi, event, sizeof midi);
    SendMidiMsg(midi);
  }
}

void IPlugVST::VSTProcess(AEffect* effect, float** inputs, float** outputs, int32_t nFrames)
{
  // Audio thread, instance open; ProcessHostBlock holds the mutex for the block.
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return;
  try {
    // The older process call adds to what the output buffers already hold, unlike the replacing
    // calls.
    plug->ProcessHostBlock(inputs, plug->NInChannels(), outputs, plug->NOutChannels(), nFrames,
                           EOutputMode::kAccumulate);
  } catch (...) {
  }
}

void IPlugVST::VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, int32_t nFrames)
{
  // Audio thread, instance open; ProcessHostBlock holds the mutex for the block.
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return;
  try {
    plug->ProcessHostBlock(inputs, plug->NInChannels(), outputs, plug->NOutChannels(), nFrames,
                           EOutputMode::kReplace);
  } catch (...) {
  }
}

void IPlugVST::VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, int32_t nFrames)
{
  // Audio thread, instance open; ProcessHostBlock holds the mutex for the block.
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return;
  try {
    plug->ProcessHostBlock(inputs, plug->NInChannels(), outputs, plug->NOutChannels(), nFrames);
  } catch (...) {
  }
}

// An unknown index, a missing instance or an exception all give 0, which the host cannot tell from
// a real zero.
float IPlugVST::VSTGetParameter(AEffect* effect, int32_t index)
{
  // Any host thread, instance open; under the mutex.
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return 0.f;
  try {
    // Keeps the read from falling in the middle of a change made by VSTSetParameter.
    Lock lock(plug->GetMutex());
    const IParam* param = plug->GetParam(index);
    return param ? static_cast<float>(param->GetNormalized()) : 0.f;
  } catch (...) {
    return 0.f;
  }
}

void IPlugVST::VSTSetParameter(AEffect* effect, int32_t index, float value)
{
  // Any host thread (automation or project load), instance open; under the mutex.
  IPlugVST* plug = FromEffect(effect);
  // NaN is refused before anything changes, as it would pass through ordinary range comparisons.
  if (!plug || std::isnan(value)) return;
  try {
    Lock lock(plug->GetMutex());
    IParam* param = plug->GetParam(index);
    if (!param) return;
    // The host's value is normalised, which the last argument tells the editor; the RTAS process
    // passes false with values in the parameter's own unit.
    if (IGraphics* gui = plug->GetGUI()) gui->SetParameterFromPlug(index, value, true);
    param->SetNormalized(value);
    // Comes after the store because it is given only the index and the new value must already be
    // in the parameter.
    plug->ApplyParameterChange(index);
  } catch (...) {
  }
}
