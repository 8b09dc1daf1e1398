/*
 * Provides default behaviour for a combined component, processor and controller, which subclasses
 * build on. Bus calls go through getBusList to one of two audio lists, and parameter calls look up
 * an object in the container and delegate to it. initialize takes a reference to the host context,
 * setComponentHandler one to the handler, and terminate drops both along with the buses and
 * parameters. Processing and state calls answer kNotImplemented until a subclass overrides them.
 */
#include "platform/vst3sdk/framework/SingleComponentEffect.h"

#include <memory>
#include <new>

#include "platform/vst3sdk/interfaces/IPluginBase.h"

namespace Steinberg::Vst {

SingleComponentEffect::SingleComponentEffect() = default;

SingleComponentEffect::~SingleComponentEffect()
{
  releaseHostObjects();
}

// Nulls each pointer after its release, so terminate followed by the destructor does not release
// twice.
void SingleComponentEffect::releaseHostObjects()
{
  if (componentHandler) componentHandler->release();
  componentHandler = nullptr;
  if (hostContext) hostContext->release();
  hostContext = nullptr;
}

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID iid, void** obj)
{
  if (!obj) return kInvalidArgument;
  void* answer = nullptr;
  // Each interface sits at its own address inside the object, so the cast must happen before the
  // pointer becomes void*. FUnknown and IPluginBase are reached through IComponent because several
  // bases contain them; FUnknown must give the same pointer on each query.
  if (IdEqual(iid, FUnknown::iid) || IdEqual(iid, IComponent::iid))
    answer = static_cast<IComponent*>(this);
  else if (IdEqual(iid, IPluginBase::iid))
    answer = static_cast<IPluginBase*>(static_cast<IComponent*>(this));
  else if (IdEqual(iid, IAudioProcessor::iid))
    answer = static_cast<IAudioProcessor*>(this);
  else if (IdEqual(iid, IEditController::iid))
    answer = static_cast<IEditController*>(this);
  else if (IdEqual(iid, IEditController2::iid))
    answer = static_cast<IEditController2*>(this);
  *obj = answer;
  if (!answer) return kNoInterface;
  addRef();
  return kResultOk;
}

uint32 PLUGIN_API SingleComponentEffect::addRef()
{
  return static_cast<uint32>(refCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

// The creator's reference is the initial count of 1. During destruction the count starts from
// -1000, so a nested addRef and release go to -999 and back, and the test for 1 cannot trigger a
// second delete.
uint32 PLUGIN_API SingleComponentEffect::release()
{
  const int32 previous = refCount.fetch_sub(1, std::memory_order_acq_rel);
  if (previous == 1) {
    // References taken and dropped while the object is being destroyed must not reach 0 again.
    refCount.store(-1000, std::memory_order_relaxed);
    delete this;
    return 0;
  }
  return static_cast<uint32>(previous - 1);
}

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
  // A repeated call leaves the context and its reference count as they were.
  if (initialized) return kResultFalse;
  initialized = true;
  hostContext = context;
  if (hostContext) hostContext->addRef();
  return kResultOk;
}

// Destroys the parameters and buses, so pointers to them kept by a subclass become invalid. The
// lists are empty afterwards, ready for another initialize; processSetup and the knob mode keep
// their values.
tresult PLUGIN_API SingleComponentEffect::terminate()
{
  parameters.removeAll();
  removeAudioBusses();
  releaseHostObjects();
  initialized = false;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode)
{
  return kNotImplemented;
}

// Null for non-audio media or an unknown direction; callers turn that into a count of 0 or
// kResultFalse.
BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
  if (type != kAudio) return nullptr;
  if (dir == kInput) return &audioInputs;
  if (dir == kOutput) return &audioOutputs;
  return nullptr;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
  const BusList* list = getBusList(type, dir);
  return list ? list->size() : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
  const BusList* list = getBusList(type, dir);
  const AudioBus* bus = list ? list->at(index) : nullptr;
  if (!bus) return kResultFalse;
  // Reset first so that nothing from the caller's old structure remains in fields the bus does not
  // write.
  info = BusInfo{};
  info.direction = dir;
  bus->getInfo(info);
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
  BusList* list = getBusList(type, dir);
  AudioBus* bus = list ? list->at(index) : nullptr;
  if (!bus) return kResultFalse;
  bus->setActive(state != 0);
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setActive(TBool)
{
  return kResultOk;
}

// IComponent's setState arrives here through Detail::ComponentStateCalls, where it is final; a
// subclass overrides this method instead.
tresult SingleComponentEffect::setComponentOwnState(IBStream*)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::getComponentOwnState(IBStream*)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                             SpeakerArrangement* outputs, int32 numOuts)
{
  // The bus counts are fixed by the buses added, so the host can change arrangements but not the
  // number of buses. A null array passes only with a count of 0.
  if (numIns != audioInputs.size() || numOuts != audioOutputs.size()) return kResultFalse;
  if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs)) return kInvalidArgument;
  // Both directions are checked before anything is stored, so a refusal leaves all buses
  // unchanged. Only channel counts must agree: a two-channel bus takes another two-channel
  // arrangement but refuses a mono one.
  for (int32 i = 0; i < numIns; ++i)
    if (SpeakerArr::getChannelCount(inputs[i]) != audioInputs.at(i)->getChannelCount()) return kResultFalse;
  for (int32 i = 0; i < numOuts; ++i)
    if (SpeakerArr::getChannelCount(outputs[i]) != audioOutputs.at(i)->getChannelCount()) return kResultFalse;
  for (int32 i = 0; i < numIns; ++i) audioInputs.at(i)->setArrangement(inputs[i]);
  for (int32 i = 0; i < numOuts; ++i) audioOutputs.at(i)->setArrangement(outputs[i]);
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  const BusList* list = getBusList(kAudio, dir);
  const AudioBus* bus = list ? list->at(index) : nullptr;
  if (!bus) return kResultFalse;
  arr = bus->getArrangement();
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples()
{
  return 0;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& setup)
{
  // The virtual call lets a subclass that accepts another sample size widen this check too. A
  // refused setup leaves the previous one in place.
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk) return kResultFalse;
  processSetup = setup;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setProcessing(TBool)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::process(ProcessData&)
{
  return kNotImplemented;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples()
{
  return 0;
}

// Called on the controller side with the component's state, separate from the controller's own
// state in setControllerState.
tresult PLUGIN_API SingleComponentEffect::setComponentState(IBStream*)
{
  return kNotImplemented;
}

// Reached from IEditController's setState, which is final in Detail::ControllerStateCalls.
tresult SingleComponentEffect::setControllerState(IBStream*)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::getControllerState(IBStream*)
{
  return kNotImplemented;
}

int32 PLUGIN_API SingleComponentEffect::getParameterCount()
{
  return parameters.getParameterCount();
}

tresult PLUGIN_API SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
  if (!parameter) return kResultFalse;
  info = parameter->getInfo();
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                                String128 string)
{
  const Parameter* parameter = parameters.getParameter(id);
  if (!parameter) return kResultFalse;
  if (!string) return kInvalidArgument;
  // Text conversion can allocate; catching here keeps the exception from crossing the interface
  // into the host.
  try {
    parameter->toString(valueNormalized, string);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getParamValueByString(ParamID id, TChar* string,
                                                                ParamValue& valueNormalized)
{
  const Parameter* parameter = parameters.getParameter(id);
  if (!parameter || !string) return kResultFalse;
  try {
    // Parameter and RangeParameter write valueNormalized only when the text parses, so a refusal
    // leaves the caller's value alone.
    return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

ParamValue PLUGIN_API SingleComponentEffect::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
  const Parameter* parameter = parameters.getParameter(id);
  // An unknown identifier gives the value back unconverted, since this call has no error result.
  return parameter ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API SingleComponentEffect::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  const Parameter* parameter = parameters.getParameter(id);
  return parameter ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API SingleComponentEffect::getParamNormalized(ParamID id)
{
  const Parameter* parameter = parameters.getParameter(id);
  return parameter ? parameter->getNormalized() : 0.0;
}

// Stores the value without telling the component handler. Values outside [0, 1] are limited by the
// base setNormalized and still succeed; NaN gives kResultFalse.
tresult PLUGIN_API SingleComponentEffect::setParamNormalized(ParamID id, ParamValue value)
{
  Parameter* parameter = parameters.getParameter(id);
  if (!parameter) return kResultFalse;
  return parameter->setNormalized(value) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setComponentHandler(IComponentHandler* handler)
{
  // The same handler again needs no new reference. Otherwise the new one is referenced before the
  // old one is released, and null simply drops the current handler.
  if (handler == componentHandler) return kResultOk;
  if (handler) handler->addRef();
  if (componentHandler) componentHandler->release();
  componentHandler = handler;
  return kResultOk;
}

// Null means there is no editor view; a subclass with one overrides this.
IPlugView* PLUGIN_API SingleComponentEffect::createView(FIDString)
{
  return nullptr;
}

tresult PLUGIN_API SingleComponentEffect::setKnobMode(int32 mode)
{
  knobMode = mode;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::openHelp(TBool)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::openAboutBox(TBool)
{
  return kResultFalse;
}

tresult SingleComponentEffect::beginEdit(ParamID id)
{
  return componentHandler ? componentHandler->beginEdit(id) : kResultFalse;
}

// Only informs the host: the stored parameter does not change here, so a caller that wants both
// must also use setParamNormalized.
tresult SingleComponentEffect::performEdit(ParamID id, ParamValue valueNormalized)
{
  return componentHandler ? componentHandler->performEdit(id, valueNormalized) : kResultFalse;
}

tresult SingleComponentEffect::endEdit(ParamID id)
{
  return componentHandler ? componentHandler->endEdit(id) : kResultFalse;
}

// The list owns the bus, and the returned pointer is valid until the bus is replaced or the list
// is cleared. Its index follows the order of adding. Failed allocation throws rather than
// returning null.
AudioBus* SingleComponentEffect::addAudioInput(const char* name, SpeakerArrangement arr, BusType busType,
                                               int32 flags)
{
  return audioInputs.add(std::make_unique<AudioBus>(name, busType, flags, arr));
}

AudioBus* SingleComponentEffect::addAudioOutput(const char* name, SpeakerArrangement arr, BusType busType,
                                                int32 flags)
{
  return audioOutputs.add(std::make_unique<AudioBus>(name, busType, flags, arr));
}

void SingleComponentEffect::removeAudioBusses()
{
  audioInputs.clear();
  audioOutputs.clear();
}

} // namespace Steinberg::Vst
