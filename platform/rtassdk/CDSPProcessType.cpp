/*
 * Records stem formats with the channel counts they imply, and makes processes through the
 * attached creator.
 */
#include "platform/rtassdk/CDSPProcessType.h"

#include "platform/rtassdk/StemFormats.h"

CDSPProcessType::CDSPProcessType(OSType typeID, OSType uniqueID) : CProcessType(typeID, uniqueID) {}

CDSPProcessType::~CDSPProcessType() = default;

void CDSPProcessType::DefineStemFormats(int32_t inputStemFormat, int32_t outputStemFormat, int32_t thirdValue)
{
  mInputStemFormat = inputStemFormat;
  mOutputStemFormat = outputStemFormat;
  mThirdStemValue = thirdValue;
  AddCapability(kStemFormatCapability);
  // A side given as kRtasStemFormatNone keeps its earlier channel count, so a repeated call does
  // not reset it to 0.
  if (inputStemFormat != kRtasStemFormatNone) mInputChannels = ChannelCountOfStemFormat(inputStemFormat);
  if (outputStemFormat != kRtasStemFormatNone) mOutputChannels = ChannelCountOfStemFormat(outputStemFormat);
}

CEffectProcess* CDSPProcessType::CreateProcess() const
{
  return mCreator ? mCreator() : nullptr;
}
