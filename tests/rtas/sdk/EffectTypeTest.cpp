/*
 * Checks what an effect type stores and what it derives: channel counts from stem format codes, a
 * capability list and processes from an attached creator. Defining the stem formats also adds
 * capability 29, so the list depends on the calls made before it is read.
 */
#include <gtest/gtest.h>

#include "platform/rtassdk/CEffectProcess.h"
#include "platform/rtassdk/CEffectTypeRTAS.h"
#include "platform/rtassdk/StemFormats.h"

namespace {
TEST(EffectTypeTest, StartsWithTheLibraryDefaults)
{
  const CEffectTypeRTAS type(RtasFourCC("EFN1"), RtasFourCC("HVEQ"), 1);
  EXPECT_EQ(type.GetTypeID(), RtasFourCC("EFN1"));
  EXPECT_EQ(type.GetUniqueID(), RtasFourCC("HVEQ"));
  EXPECT_EQ(type.GetCategory(), 1);
  EXPECT_EQ(type.GetGeneralSetting(), 1);
  EXPECT_EQ(type.GetCapabilities().List(), std::vector<int32_t>{7});
  EXPECT_EQ(type.CreateProcess(), nullptr) << "no creator attached";
}

TEST(EffectTypeTest, StemFormatsStoreCodesChannelsAndCapability29)
{
  CEffectTypeRTAS type(1, 2, 3);
  type.DefineStemFormats(1, 12, 0);
  EXPECT_EQ(type.GetInputStemFormat(), 1);
  EXPECT_EQ(type.GetOutputStemFormat(), 12);
  EXPECT_EQ(type.GetThirdStemValue(), 0);
  EXPECT_EQ(type.GetInputChannelCount(), 2);
  EXPECT_EQ(type.GetOutputChannelCount(), 8);
  type.AddCapability(8);
  type.AddCapability(8);
  // The list keeps the order of adding: 7 from construction, 29 from the stem formats, then 8,
  // which is kept once although it was added twice.
  EXPECT_EQ(type.GetCapabilities().List(), (std::vector<int32_t>{7, 29, 8}));
  EXPECT_TRUE(type.HasCapability(29));
  EXPECT_FALSE(type.HasCapability(14));
}

TEST(EffectTypeTest, StemFormatMinusOneDerivesNoChannelCount)
{
  CEffectTypeRTAS type(1, 2, 3);
  type.DefineStemFormats(-1, 0, 5);
  // Code -1 has no channels, while code 0 is a real format with one.
  EXPECT_EQ(type.GetInputChannelCount(), 0);
  EXPECT_EQ(type.GetOutputChannelCount(), 1);
  EXPECT_EQ(type.GetThirdStemValue(), 5);
  EXPECT_TRUE(type.HasCapability(29));
}

TEST(StemFormatsTest, LibraryChannelCountsOfCodes0To12)
{
  // Indexed by code. The counts do not rise steadily (code 10 has 8 channels, code 11 has 7), so
  // they cannot be worked out from the code.
  const int32_t expected[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8, 7, 8};
  for (int32_t code = 0; code < 13; ++code) EXPECT_EQ(ChannelCountOfStemFormat(code), expected[code]) << code;
  for (int32_t code : {-1, 13, -100}) EXPECT_EQ(ChannelCountOfStemFormat(code), 0) << code;
}

int gCreated = 0;
class CountingProcess : public CEffectProcess {
public:
  CountingProcess() { ++gCreated; }
};
CEffectProcess* MakeCounting() { return new CountingProcess; }

TEST(EffectTypeTest, AttachedCreatorMakesEachProcess)
{
  CEffectTypeRTAS type(1, 2, 3);
  type.AttachProcessCreator(MakeCounting);
  gCreated = 0;
  // The caller owns each process. Two calls must run the creator twice rather than hand out a
  // shared object.
  std::unique_ptr<CEffectProcess> a(type.CreateProcess());
  std::unique_ptr<CEffectProcess> b(type.CreateProcess());
  EXPECT_EQ(gCreated, 2);
  EXPECT_NE(a.get(), b.get());
}
} // namespace
