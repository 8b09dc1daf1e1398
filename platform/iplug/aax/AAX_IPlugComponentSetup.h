#pragma once
// The framework's description of one component, made fresh for each channel configuration,
// and the routine that describes it into an effect descriptor.

#include <array>
#include <cstdint>
#include <string>

#include "platform/aaxsdk/AAX.h"
#include "platform/aaxsdk/AAX_StemFormats.h"

class AAX_IEffectDescriptor;

struct AAX_IPlugComponentSetup {
  static constexpr int kMaxAuxOutputs = 16;

  bool mNeedsGlobalMIDI = false;
  std::string mGlobalMIDINodeName = "GlobalMIDI";
  uint32_t mGlobalMIDIEventMask = 0xFFFF;
  bool mNeedsInputMIDI = false;
  std::string mInputMIDINodeName = "InputMIDI";
  uint32_t mInputMIDIChannelMask = 0xFFFF;
  bool mNeedsTransport = false;
  uint32_t mMeterCount = 0;
  const AAX_CTypeID* mMeterIDs = nullptr;
  uint32_t mAuxOutputCount = 0;
  std::array<std::string, kMaxAuxOutputs> mAuxOutputNames{};
  std::array<uint32_t, kMaxAuxOutputs> mAuxOutputStemFormats = MonoStems();
  uint32_t mInputStemFormat = AAX_eStemFormat_Mono;
  uint32_t mOutputStemFormat = AAX_eStemFormat_Mono;
  bool mUseHostGeneratedGUI = false;
  bool mCanBypass = true;
  AAX_CTypeID mManufacturerID = AAX_TYPEID_NONE;
  AAX_CTypeID mProductID = AAX_TYPEID_NONE;
  AAX_CTypeID mPluginID_Native = AAX_TYPEID_NONE;
  AAX_CTypeID mPluginID_AudioSuite = AAX_TYPEID_NONE;
  int32_t mLatency = 0;

private:
  static constexpr std::array<uint32_t, kMaxAuxOutputs> MonoStems()
  {
    std::array<uint32_t, kMaxAuxOutputs> stems{};
    stems.fill(AAX_eStemFormat_Mono);
    return stems;
  }
};

// Declares the context fields, the properties and the render procedure of one component and
// adds it to the effect; the result is the OR of every step's result.
AAX_Result AAX_IPlugDescribeComponent(AAX_IEffectDescriptor& effect, const AAX_IPlugComponentSetup& setup);
