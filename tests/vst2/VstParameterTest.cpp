// getParameter and setParameter of the effect record.

#include <gtest/gtest.h>

#include <limits>

#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/vst2/VstTestSupport.h"

using namespace VstTest;

namespace {
// Every call returns a new, opened instance, so values set in one test cannot leak into another.
VstHostedEffect NewEffect()
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  EXPECT_TRUE(module.IsLoaded()) << module.Error();
  return module.CreateOpen();
}

// The last three of the 16 parameters, 13 to 15, have only two states, so values between 0 and 1
// do not come back unchanged.
bool IsSwitch(int index)
{
  return index >= 13;
}
} // namespace

TEST(VstParameters, FreshNormalisedValues)
{
  VstHostedEffect effect = NewEffect();
  struct Case {
    int32_t index;
    float normalised;
  } cases[] = {{0, 0.f}, {1, 1.f}, {2, 0.5f}, {4, 0.5f}, {6, 0.487179f}, {8, 0.5f}, {12, 0.666667f}, {13, 0.f}};
  for (const Case& c : cases) EXPECT_NEAR(effect.GetParameter(c.index), c.normalised, 1e-6f) << c.index;
}

TEST(VstParameters, SetThenGetRoundTrips)
{
  VstHostedEffect effect = NewEffect();
  for (int index = 0; index < kNumParams; ++index) {
    for (float n : {0.f, 0.25f, 0.5f, 0.8f, 1.f}) {
      effect.SetParameter(index, n);
      // A switch snaps at one half: 0.25 reads back as 0, while 0.5 and 0.8 read back as 1. Other
      // parameters return what was set, apart from float rounding.
      const float expected = IsSwitch(index) ? (n >= 0.5f ? 1.f : 0.f) : n;
      EXPECT_NEAR(effect.GetParameter(index), expected, 2e-7f) << index << " " << n;
    }
  }
  effect.SetParameter(3, 0.5f);
  EXPECT_NEAR(effect.GetParameter(3), 0.5f, 1e-7f);
  // Just under the threshold, so the switch must stay off and not be rounded up.
  effect.SetParameter(13, 0.4999f);
  EXPECT_EQ(effect.GetParameter(13), 0.f);
}

TEST(VstParameters, SetParameterStoresThePlainValue)
{
  VstHostedEffect effect = NewEffect();
  effect.SetParameter(12, 0.5f);
  effect.SetParameter(8, 0.5f);
  // StoredValues gives the values in the parameters' own units, where getParameter would return
  // just the 0.5 that was set. An input of 0.5 is exact in binary, which allows the tight
  // tolerance below.
  const std::vector<double> values = StoredValues(effect);
  EXPECT_NEAR(values[12], -6.0, 1e-9);
  EXPECT_NEAR(values[8], 1000.0, 1e-9);
  EXPECT_EQ(effect.DispatchText(effGetParamDisplay, 12), "-6.00");
}

TEST(VstParameters, OutsideValuesAndIndexes)
{
  VstHostedEffect effect = NewEffect();
  // -1 and 16 are the nearest indexes outside the valid range 0 to 15.
  for (int32_t index : {-1, 16, 1000}) EXPECT_EQ(effect.GetParameter(index), 0.f) << index;
  const std::vector<double> before = StoredValues(effect);
  for (int32_t index : {-1, 16, 1000}) effect.SetParameter(index, 1.f);
  // NaN compares false with everything, so a plain range check can let it through. It has to be
  // ignored, not clamped.
  effect.SetParameter(3, std::numeric_limits<float>::quiet_NaN());
  // The comparison is exact, and a stored NaN would fail it too because NaN never equals itself.
  EXPECT_EQ(StoredValues(effect), before);

  // Finite values beyond the range are clamped and not ignored: 2 becomes 1, and -1 becomes 0.
  effect.SetParameter(3, 2.f);
  EXPECT_EQ(effect.GetParameter(3), 1.f);
  effect.SetParameter(3, -1.f);
  EXPECT_EQ(effect.GetParameter(3), 0.f);
}

TEST(VstParameters, ValuesSurviveAsNormalisedState)
{
  // What hosts do to save a project without chunks: read all 16, write them into a new instance.
  VstHostedEffect source = NewEffect();
  ShapeTheSound(source);
  // Index 14 is a switch, so the copy carries a two-state value as well.
  source.SetParameter(14, 1.f);
  VstHostedEffect target = NewEffect();
  for (int i = 0; i < kNumParams; ++i) target.SetParameter(i, source.GetParameter(i));
  const std::vector<double> a = StoredValues(source);
  const std::vector<double> b = StoredValues(target);
  ASSERT_EQ(a.size(), b.size());
  // Each value passes through a normalised float and comes back slightly rounded. The tolerance
  // grows with its size: 0.1 for a value of 1000, but never less than 1e-4 for values near zero.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-4 * std::max(1.0, std::fabs(a[i]))) << i;
}
