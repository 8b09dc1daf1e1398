/*
 * Turns one component setup into calls on the host's descriptor: first the context fields, then
 * the properties, then the render procedure that carries them. The field numbers must match the
 * slots of AAX_SIPlugRenderInfo, because the render code reads its data through that struct. A
 * failing step is recorded and the later ones still run, except that a missing component or
 * property map ends the routine.
 */
#include "platform/iplug/aax/AAX_IPlugComponentSetup.h"

#include "platform/aaxsdk/AAX_IComponentDescriptor.h"
#include "platform/aaxsdk/AAX_IEffectDescriptor.h"
#include "platform/aaxsdk/AAX_IPropertyMap.h"
#include "platform/iplug/aax/AAX_CIPlugParameters.h"
#include "platform/iplug/aax/AAX_SIPlugRenderInfo.h"

AAX_Result AAX_IPlugDescribeComponent(AAX_IEffectDescriptor& effect, const AAX_IPlugComponentSetup& setup)
{
  AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
  if (!component) return AAX_ERROR_NULL_OBJECT;
  // Codes are merged by OR, so a non-zero result says that something failed but may not equal any
  // single code.
  AAX_Result result = AAX_SUCCESS;

  // Both branches declare the field. When the feature is off, a small private block takes its
  // slot, so the context has the same layout for each setup. Input MIDI, transport and meters
  // follow the same pattern.
  if (setup.mNeedsGlobalMIDI)
    result |= component->AddMIDINode(kAAXFieldGlobalMIDI, AAX_eMIDINodeType_Global, setup.mGlobalMIDINodeName.c_str(),
                                     setup.mGlobalMIDIEventMask);
  else
    result |= component->AddPrivateData(kAAXFieldGlobalMIDI, kAAXPrivateDataSize, 0);

  if (setup.mNeedsInputMIDI)
    result |= component->AddMIDINode(kAAXFieldInputMIDI, AAX_eMIDINodeType_LocalInput,
                                     setup.mInputMIDINodeName.c_str(), setup.mInputMIDIChannelMask);
  else
    result |= component->AddPrivateData(kAAXFieldInputMIDI, kAAXPrivateDataSize, 0);

  if (setup.mNeedsTransport)
    result |= component->AddMIDINode(kAAXFieldTransport, AAX_eMIDINodeType_Transport, "Transport", 0xFFFF);
  else
    result |= component->AddPrivateData(kAAXFieldTransport, kAAXPrivateDataSize, 0);

  result |= component->AddAudioIn(kAAXFieldAudioIn);
  result |= component->AddAudioOut(kAAXFieldAudioOut);
  result |= component->AddAudioBufferLength(kAAXFieldBufferLength);

  if (setup.mMeterCount > 0)
    result |= component->AddMeters(kAAXFieldMeters, setup.mMeterIDs, setup.mMeterCount);
  else
    result |= component->AddPrivateData(kAAXFieldMeters, kAAXPrivateDataSize, 0);

  // The name and format arrays have 16 entries, so a count of 20 is cut to 16 and the loop stays
  // inside them.
  const uint32_t nAux = setup.mAuxOutputCount < static_cast<uint32_t>(AAX_IPlugComponentSetup::kMaxAuxOutputs)
                          ? setup.mAuxOutputCount
                          : static_cast<uint32_t>(AAX_IPlugComponentSetup::kMaxAuxOutputs);
  // Output stems take consecutive fields from 9 upward: i = 0 gives field 9 and i = 15 gives field
  // 24.
  for (uint32_t i = 0; i < nAux; ++i)
    result |= component->AddAuxOutputStem(kAAXFieldFirstAuxOutput + static_cast<AAX_CFieldIndex>(i),
                                          setup.mAuxOutputStemFormats[i], setup.mAuxOutputNames[i].c_str());

  // This slot is sized for one 8-byte pointer, which ResetFieldData fills with the instance
  // address.
  result |= component->AddPrivateData(kAAXFieldPluginParams, kAAXPluginParamsDataSize, 0);

  AAX_IPropertyMap* properties = component->NewPropertyMap();
  // Leaves before AddComponent, so the effect does not receive a component without properties.
  if (!properties) return result | AAX_ERROR_NULL_OBJECT;
  if (setup.mUseHostGeneratedGUI) result |= properties->AddProperty(AAX_eProperty_UsesHostGeneratedGUI, 1);
  result |= properties->AddProperty(AAX_eProperty_LatencyContribution, setup.mLatency);
  result |= properties->AddProperty(AAX_eProperty_InputStemFormat, static_cast<AAX_CPropertyValue>(setup.mInputStemFormat));
  result |= properties->AddProperty(AAX_eProperty_OutputStemFormat, static_cast<AAX_CPropertyValue>(setup.mOutputStemFormat));
  result |= properties->AddProperty(AAX_eProperty_CanBypass, setup.mCanBypass ? 1 : 0);
  result |= properties->AddProperty(AAX_eProperty_ManufacturerID, static_cast<AAX_CPropertyValue>(setup.mManufacturerID));
  result |= properties->AddProperty(AAX_eProperty_ProductID, static_cast<AAX_CPropertyValue>(setup.mProductID));
  result |= properties->AddProperty(AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(setup.mPluginID_Native));
  // An AudioSuite identifier is declared only when the setup carries one.
  if (setup.mPluginID_AudioSuite != AAX_TYPEID_NONE)
    result |= properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                      static_cast<AAX_CPropertyValue>(setup.mPluginID_AudioSuite));

  result |= component->AddProcessProc_Native(&AAX_CIPlugParameters::StaticRenderAudio, properties);
  result |= effect.AddComponent(component);
  return result;
}
