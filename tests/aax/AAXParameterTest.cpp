// The host parameters of an instance and the host's parameter updates.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/aaxsdk/AAX_CString.h"
#include "tests/aax/AAXTestSupport.h"

using aaxhost::AAXHostInstance;

namespace {
// One row of what a host can read about a parameter before changing it. The id is the text the
// host uses, not the core's index.
struct ParamExpectation {
  const char* id;
  const char* name;
  AAX_EParameterType type;
  int32_t steps;
  const char* defaultText;
};

// The instance is built from the registration's effect, so the registration comes first. Being
// declared after it, the instance is also destroyed before it.
class AAXParameters : public ::testing::Test {
protected:
  void SetUp() override
  {
    registration = aaxtest::Register();
    ASSERT_NE(registration.Effect(), nullptr);
    instance = std::make_unique<AAXHostInstance>(*registration.Effect(), registration.Stereo());
    ASSERT_TRUE(instance->Valid());
    ASSERT_EQ(instance->InitializeResult(), AAX_SUCCESS);
  }
  AAX_IEffectParameters& Effect() { return *instance->Effect(); }

  aaxtest::Registration registration;
  std::unique_ptr<AAXHostInstance> instance;
};
} // namespace

// Index 0 is the master bypass and core parameter n follows at n + 1, which is also its identifier
// as text: core parameter 0 is "1". The loop goes from index to identifier and back to show that
// the two lookups agree.
TEST_F(AAXParameters, MasterBypassThenOneHostParameterPerCoreParameter)
{
  int32_t count = 0;
  ASSERT_EQ(Effect().GetNumberOfParameters(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 1 + aaxtest::kNumParams);
  AAX_CString id;
  ASSERT_EQ(Effect().GetMasterBypassParameter(&id), AAX_SUCCESS);
  EXPECT_EQ(id.Str(), "MasterBypassID");
  for (int32_t i = 0; i < count; ++i) {
    ASSERT_EQ(Effect().GetParameterIDFromIndex(i, &id), AAX_SUCCESS);
    EXPECT_EQ(id.Str(), i == 0 ? std::string("MasterBypassID") : std::to_string(i));
    int32_t index = -1;
    EXPECT_EQ(Effect().GetParameterIndex(id.Get(), &index), AAX_SUCCESS);
    EXPECT_EQ(index, i);
    bool automatable = false;
    EXPECT_EQ(Effect().GetParameterIsAutomatable(id.Get(), &automatable), AAX_SUCCESS);
    EXPECT_TRUE(automatable);
  }
  // The count itself is the first index out of range.
  EXPECT_EQ(Effect().GetParameterIDFromIndex(count, &id), -20001);
}

TEST_F(AAXParameters, NamesKindsStepsAndDefaultTexts)
{
  // A selection that covers both kinds: continuous ones report 128 steps, switches 2. The master
  // bypass reads "bypass" when it is off, unlike the core's switches, which read "off".
  const ParamExpectation table[] = {
    {"MasterBypassID", "Master Bypass", AAX_eParameterType_Discrete, 2, "bypass"},
    {"1", "HP Freq", AAX_eParameterType_Continuous, 128, "20.00%"},
    {"2", "LP Freq", AAX_eParameterType_Continuous, 128, "20000.00%"},
    {"3", "LF Gain", AAX_eParameterType_Continuous, 128, "0.00%"},
    {"7", "LMF Q", AAX_eParameterType_Continuous, 128, "2.00%"},
    {"13", "Output", AAX_eParameterType_Continuous, 128, "0.00%"},
    {"14", "Bypass", AAX_eParameterType_Discrete, 2, "off"},
    {"15", "special", AAX_eParameterType_Discrete, 2, "off"},
    {"16", "face", AAX_eParameterType_Discrete, 2, "off"},
  };
  for (const ParamExpectation& p : table) {
    SCOPED_TRACE(p.id);
    EXPECT_EQ(instance->ParamName(p.id), p.name);
    AAX_EParameterType type = AAX_eParameterType_Discrete;
    ASSERT_EQ(Effect().GetParameterType(p.id, &type), AAX_SUCCESS);
    EXPECT_EQ(type, p.type);
    int32_t steps = 0;
    ASSERT_EQ(Effect().GetParameterNumberOfSteps(p.id, &steps), AAX_SUCCESS);
    EXPECT_EQ(steps, p.steps);
    EXPECT_EQ(instance->ParamValueString(p.id), p.defaultText);
  }
}

// Some ranges are not linear. Parameter "1" runs from 20 to 650, yet its middle position is 130
// and not 335. Switches turn on by threshold, so 0.2 still reads "off".
TEST_F(AAXParameters, TextsOfOtherValuesFollowTheParameterShape)
{
  struct Case {
    const char* id;
    double normalized;
    const char* text;
  };
  const Case cases[] = {
    {"1", 1.0, "650.00%"},        {"1", 0.5, "130.00%"},  {"13", 0.0, "-24.00%"}, {"9", 0.5, "1000.00%"},
    {"14", 1.0, "on"},            {"14", 0.2, "off"},     {"MasterBypassID", 1.0, "on"},
    {"MasterBypassID", 0.0, "bypass"},
  };
  for (const Case& c : cases) {
    AAX_CString text;
    // A length of 0 means no limit, which is why the full texts come back here.
    ASSERT_EQ(Effect().GetParameterStringFromValue(c.id, c.normalized, &text, 0), AAX_SUCCESS);
    EXPECT_EQ(text.Str(), c.text) << c.id << " at " << c.normalized;
  }
  AAX_CString shortText;
  // A limit of 4 simply cuts the text: "20000.00%" becomes "2000", which reads as a different
  // value.
  ASSERT_EQ(Effect().GetParameterStringFromValue("2", 1.0, &shortText, 4), AAX_SUCCESS);
  EXPECT_EQ(shortText.Str(), "2000");
}

// For "13" the lowest value is -24 and the default 0, over a span of 36, giving 24/36. The default
// and the current value are both checked, since a new instance must start out at its defaults.
TEST_F(AAXParameters, DefaultNormalizedValuesAreTheCoreParametersOwn)
{
  const std::pair<const char*, double> cases[] = {
    {"MasterBypassID", 0.0}, {"1", 0.0}, {"2", 1.0}, {"3", 0.5}, {"7", 1.9 / 3.9}, {"9", 0.5}, {"13", 24.0 / 36.0}, {"16", 0.0}};
  for (const auto& [id, expected] : cases) {
    double value = -1.0;
    ASSERT_EQ(Effect().GetParameterDefaultNormalizedValue(id, &value), AAX_SUCCESS);
    EXPECT_NEAR(value, expected, 1e-12) << id;
    EXPECT_NEAR(instance->ParamNormalized(id), expected, 1e-12) << id;
  }
}

// One update has to show in three places: the text given to the host, the counter of changes, and
// the core's value as saved in the chunk. Identifier "3" is core parameter 2, hence values[2]. At
// 0.75 the gain is 6, its middle being 0.
TEST_F(AAXParameters, UpdateStoresAppliesAndCountsAChange)
{
  const int32_t before = instance->Changes();
  ASSERT_EQ(instance->Update("3", 0.75), AAX_SUCCESS);
  EXPECT_EQ(instance->Changes(), before + 1);
  EXPECT_EQ(instance->ParamValueString("3"), "6.00%");
  // The core parameter holds the value too: it is what the state chunk carries.
  const std::vector<double> values = aaxtest::BlockValues(instance->GetChunk(aaxtest::kChunkID));
  ASSERT_EQ(values.size(), 16u);
  EXPECT_DOUBLE_EQ(values[2], 6.0);

  // Exactly one half already counts as on for a switch.
  ASSERT_EQ(instance->Update("14", 0.5), AAX_SUCCESS);
  EXPECT_EQ(aaxtest::BlockValues(instance->GetChunk(aaxtest::kChunkID))[13], 1.0);
  EXPECT_EQ(instance->ParamValueString("14"), "on");
}

// The master bypass belongs to the host side alone. It is counted as a change, but the chunk stays
// byte for byte the same, so the saved state does not carry it.
TEST_F(AAXParameters, MasterBypassUpdateReachesNoCoreParameter)
{
  const std::vector<unsigned char> before = instance->GetChunk(aaxtest::kChunkID);
  const int32_t changes = instance->Changes();
  ASSERT_EQ(instance->Update("MasterBypassID", 1.0), AAX_SUCCESS);
  EXPECT_EQ(instance->ParamValueString("MasterBypassID"), "on");
  EXPECT_EQ(instance->Changes(), changes + 1);
  EXPECT_EQ(instance->GetChunk(aaxtest::kChunkID), before);
}

// Identifiers must match exactly: "0" and "17" lie just outside the range of the core's
// parameters, and "Bypass" is a display name. Each is refused with the code also given for an
// index out of range, and neither the counter nor the chunk moves.
TEST_F(AAXParameters, UnknownIdentifiersChangeNothing)
{
  const int32_t changes = instance->Changes();
  const std::vector<unsigned char> before = instance->GetChunk(aaxtest::kChunkID);
  for (const char* id : {"0", "17", "", "Bypass", "01x"}) {
    EXPECT_EQ(instance->Update(id, 0.5), -20001) << id;
    AAX_CString text;
    EXPECT_EQ(Effect().GetParameterName(id, &text), -20001) << id;
  }
  EXPECT_EQ(instance->Update(nullptr, 0.5), -20001);
  EXPECT_EQ(instance->Changes(), changes);
  EXPECT_EQ(instance->GetChunk(aaxtest::kChunkID), before);
}

// Ordered comparisons with NaN are false, so a plain range check need not catch it. The update is
// accepted without an error, but the parameter keeps its default of 20.
TEST_F(AAXParameters, NotANumberLeavesTheValue)
{
  ASSERT_EQ(instance->Update("1", std::nan("")), AAX_SUCCESS);
  EXPECT_EQ(instance->ParamValueString("1"), "20.00%");
  EXPECT_EQ(aaxtest::BlockValues(instance->GetChunk(aaxtest::kChunkID))[0], 20.0);
}

// The reverse of the value texts, with the percent sign accepted: -6 lies 18 above the minimum of
// -24, and 18/36 is 0.5. A switch accepts its own two words and refuses others with an error.
TEST_F(AAXParameters, TypedTextBecomesANormalizedValue)
{
  double normalized = -1.0;
  ASSERT_EQ(Effect().GetParameterValueFromString("13", &normalized, AAX_CString("-6.00%")), AAX_SUCCESS);
  EXPECT_NEAR(normalized, 0.5, 1e-12);
  ASSERT_EQ(Effect().GetParameterValueFromString("16", &normalized, AAX_CString("on")), AAX_SUCCESS);
  EXPECT_EQ(normalized, 1.0);
  EXPECT_NE(Effect().GetParameterValueFromString("16", &normalized, AAX_CString("maybe")), AAX_SUCCESS);
}
