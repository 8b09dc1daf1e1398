#pragma once
// A process type that renders audio: stem formats, channel counts and the process creator.

#include "platform/rtassdk/CProcessType.h"

class CEffectProcess;
using ProcessCreator = CEffectProcess* (*)();

class CDSPProcessType : public CProcessType {
public:
  // Added when the stem formats are set.
  static constexpr int32_t kStemFormatCapability = 29;

  CDSPProcessType(OSType typeID, OSType uniqueID);
  ~CDSPProcessType() override;

  // Stores the codes and the third value and adds capability 29; a code other than -1 also
  // sets that side's channel count.
  void DefineStemFormats(int32_t inputStemFormat, int32_t outputStemFormat, int32_t thirdValue);
  int32_t GetInputStemFormat() const { return mInputStemFormat; }
  int32_t GetOutputStemFormat() const { return mOutputStemFormat; }
  int32_t GetThirdStemValue() const { return mThirdStemValue; }
  int32_t GetInputChannelCount() const { return mInputChannels; }
  int32_t GetOutputChannelCount() const { return mOutputChannels; }

  void AttachProcessCreator(ProcessCreator creator) { mCreator = creator; }
  ProcessCreator GetProcessCreator() const { return mCreator; }
  // The creator's process, or null when there is no creator or it made none. Creator failures go on.
  CEffectProcess* CreateProcess() const;

private:
  int32_t mInputStemFormat = -1;
  int32_t mOutputStemFormat = -1;
  int32_t mThirdStemValue = 0;
  int32_t mInputChannels = 0;
  int32_t mOutputChannels = 0;
  ProcessCreator mCreator = nullptr;
};
