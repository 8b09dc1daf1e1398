// The SDK stand-in's host parameter classes with their taper and display delegates, and the
// framework's own taper.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/aaxsdk/AAX_CBinaryDisplayDelegate.h"
#include "platform/aaxsdk/AAX_CBinaryTaperDelegate.h"
#include "platform/aaxsdk/AAX_CLinearTaperDelegate.h"
#include "platform/aaxsdk/AAX_CNumberDisplayDelegate.h"
#include "platform/aaxsdk/AAX_CParameter.h"
#include "platform/aaxsdk/AAX_CParameterManager.h"
#include "platform/aaxsdk/AAX_CStringDisplayDelegate.h"
#include "platform/aaxsdk/AAX_CUnitDisplayDelegateDecorator.h"
#include "platform/iplug/IParam.h"
#include "platform/iplug/aax/AAX_CIPlugTaperDelegate.h"

namespace {
// Plays the host in these tests: it notes each request as text, in call order, and reports
// success, but never writes a value back to the parameter. That lets a test tell asking from
// storing. std::to_string prints six decimals, so 0.75 is logged as 0.750000.
class RecordingDelegate final : public AAX_IAutomationDelegate {
public:
  AAX_Result PostSetValueRequest(AAX_CParamID id, double value) override
  {
    log.push_back(std::string("set ") + id + " " + std::to_string(value));
    return AAX_SUCCESS;
  }
  AAX_Result PostTouchRequest(AAX_CParamID id) override
  {
    log.push_back(std::string("touch ") + id);
    return AAX_SUCCESS;
  }
  AAX_Result PostReleaseRequest(AAX_CParamID id) override
  {
    log.push_back(std::string("release ") + id);
    return AAX_SUCCESS;
  }
  std::vector<std::string> log;
};

// Builds a new parameter on each call, always with the identifier 3. The taper is linear from -12
// to 12, so a normalised 0.75 stands for -12 + 0.75 * 24 = 6.
std::unique_ptr<AAX_CParameter<double>> GainParameter()
{
  return std::make_unique<AAX_CParameter<double>>(
    "3", "Gain", 0.0, std::make_unique<AAX_CLinearTaperDelegate<double, 0>>(-12.0, 12.0),
    std::make_unique<AAX_CUnitDisplayDelegateDecorator<double>>(std::make_unique<AAX_CNumberDisplayDelegate<double, 2, 0>>(),
                                                                "dB"),
    true);
}
} // namespace

TEST(AAXSdkParameters, IPlugTaperIsTheFrameworksNormalisation)
{
  IParam param;
  param.InitDouble("HP Freq", 20.0, 20.0, 650.0, 0.01, "%", "", 2.5178);
  const AAX_CIPlugTaperDelegate<double> taper(20.0, 650.0, 2.5178);
  // Checks both directions against IParam, which has the same range and shape, so the host's and
  // the framework's idea of a value cannot drift apart.
  for (const double n : {0.0, 0.1, 0.25, 0.5, 0.9, 1.0}) {
    EXPECT_NEAR(taper.NormalizedToReal(n), param.GetNonNormalized(n), 1e-9) << n;
    EXPECT_NEAR(taper.RealToNormalized(param.GetNonNormalized(n)), n, 1e-12) << n;
  }
  // A worked value: 0.5 to the power 2.5178 is about 0.17461, times the span of 630 is about
  // 110.004, plus the minimum of 20.
  EXPECT_NEAR(taper.NormalizedToReal(0.5), 130.0037, 5e-5);
  // Outside the range it is limited, and NaN counts as the minimum.
  EXPECT_EQ(taper.NormalizedToReal(1.5), 650.0);
  EXPECT_EQ(taper.NormalizedToReal(-0.5), 20.0);
  EXPECT_EQ(taper.NormalizedToReal(std::numeric_limits<double>::quiet_NaN()), 20.0);
  EXPECT_EQ(taper.RealToNormalized(1.0), 0.0);
  EXPECT_EQ(taper.RealToNormalized(9999.0), 1.0);
}

TEST(AAXSdkParameters, LinearIntegerTaperRoundsToWholeValues)
{
  // Values round to the nearest whole number, with the switch at 0.5, and 7.0 is limited to the
  // top of the range first.
  const AAX_CLinearTaperDelegate<int, 0> taper(0, 1);
  EXPECT_EQ(taper.NormalizedToReal(0.0), 0);
  EXPECT_EQ(taper.NormalizedToReal(0.4999), 0);
  EXPECT_EQ(taper.NormalizedToReal(0.5), 1);
  EXPECT_EQ(taper.NormalizedToReal(1.0), 1);
  EXPECT_EQ(taper.NormalizedToReal(7.0), 1);
  EXPECT_EQ(taper.RealToNormalized(1), 1.0);
  EXPECT_EQ(taper.RealToNormalized(-3), 0.0);
  // The 10 asks for steps of a tenth: 0.123 becomes 1.23 tenths, rounds to 1 and gives 0.1.
  const AAX_CLinearTaperDelegate<double, 10> tenths(0.0, 1.0);
  EXPECT_DOUBLE_EQ(tenths.NormalizedToReal(0.123), 0.1);
}

TEST(AAXSdkParameters, DisplayDelegates)
{
  AAX_CString text;
  const AAX_CNumberDisplayDelegate<double, 2, 0> number;
  EXPECT_TRUE(number.ValueToString(20.0, &text));
  EXPECT_EQ(text.Str(), "20.00");
  // One decimal and two trailing spaces. -0.25 is an exact tie in binary, and it goes to the even
  // digit, giving -0.2 and not -0.3.
  const AAX_CNumberDisplayDelegate<double, 1, 2> spaced;
  spaced.ValueToString(-0.25, &text);
  EXPECT_EQ(text.Str(), "-0.2  ");

  const AAX_CUnitDisplayDelegateDecorator<double> withUnit(std::make_unique<AAX_CNumberDisplayDelegate<double, 2, 0>>(), "%");
  withUnit.ValueToString(130.00366, &text);
  EXPECT_EQ(text.Str(), "130.00%");
  double value = 0.0;
  // The unit is optional when reading: it is removed if present, and the rest must be a number.
  EXPECT_TRUE(withUnit.StringToValue(AAX_CString("6.5%"), &value));
  EXPECT_EQ(value, 6.5);
  EXPECT_TRUE(withUnit.StringToValue(AAX_CString("7"), &value));
  EXPECT_EQ(value, 7.0);
  EXPECT_FALSE(withUnit.StringToValue(AAX_CString("loud"), &value));

  const AAX_CStringDisplayDelegate<int> texts({{0, "off"}, {1, "on"}});
  EXPECT_TRUE(texts.ValueToString(1, &text));
  EXPECT_EQ(text.Str(), "on");
  // An unknown key returns false yet still writes a text, so the display has something to show.
  // The lookup by text below is case-sensitive.
  EXPECT_FALSE(texts.ValueToString(7, &text));
  EXPECT_EQ(text.Str(), "String Not Found");
  int key = -1;
  EXPECT_TRUE(texts.StringToValue(AAX_CString("off"), &key));
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(texts.StringToValue(AAX_CString("On"), &key));

  const AAX_CBinaryDisplayDelegate<bool> binary("bypass", "on");
  binary.ValueToString(false, &text);
  EXPECT_EQ(text.Str(), "bypass");
  binary.ValueToString(true, &text);
  EXPECT_EQ(text.Str(), "on");
}

TEST(AAXSdkParameters, SetAsksTheHostWhileUpdateStores)
{
  auto gain = GainParameter();
  RecordingDelegate host;
  gain->SetAutomationDelegate(&host);
  // With a delegate attached this only posts a request; the value stays at 0 until the host
  // answers through UpdateNormalizedValue.
  gain->SetNormalizedValue(0.75);
  EXPECT_EQ(gain->GetValue(), 0.0);
  gain->UpdateNormalizedValue(0.75);
  EXPECT_EQ(gain->GetValue(), 6.0);
  // NaN is ignored and the old value stays, whereas 3.0 below is limited to 1.0 and stores the
  // maximum of 12.
  gain->UpdateNormalizedValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(gain->GetValue(), 6.0);
  gain->UpdateNormalizedValue(3.0);
  EXPECT_EQ(gain->GetValue(), 12.0);
  gain->Touch();
  gain->Release();
  // The updates left no entry; if they did, each answer from the host would go back to it as a new
  // request.
  EXPECT_EQ(host.log, (std::vector<std::string>{"set 3 0.750000", "touch 3", "release 3"}));

  // Without a host the value is stored at once.
  gain->SetAutomationDelegate(nullptr);
  gain->SetNormalizedValue(0.25);
  EXPECT_EQ(gain->GetValue(), -6.0);
  // With no delegate a touch goes nowhere, so the log stays at three entries.
  gain->Touch();
  EXPECT_EQ(host.log.size(), 3u);
}

TEST(AAXSdkParameters, TextsAndTypedValues)
{
  auto gain = GainParameter();
  AAX_CString text;
  gain->GetValueString(0, &text);
  EXPECT_EQ(text.Str(), "0.00dB");
  // The number is the longest text allowed, so 0.00dB is cut to three characters; 0 sets no limit.
  gain->GetValueString(3, &text);
  EXPECT_EQ(text.Str(), "0.0");
  gain->GetNormalizedValueString(1.0, 0, &text);
  EXPECT_EQ(text.Str(), "12.00dB");
  double normalized = -1.0;
  EXPECT_TRUE(gain->GetNormalizedValueFromString(AAX_CString("-12dB"), &normalized));
  EXPECT_EQ(normalized, 0.0);
  // Typed values beyond the range are accepted and limited: 99 counts as 12, which is 1.0
  // normalised.
  EXPECT_TRUE(gain->GetNormalizedValueFromString(AAX_CString("99"), &normalized));
  EXPECT_EQ(normalized, 1.0);
  EXPECT_EQ(gain->GetNumberOfSteps(), 128);
  EXPECT_EQ(gain->GetType(), AAX_eParameterType_Continuous);

  AAX_CParameter<bool> bypass("MasterBypassID", "Master Bypass", false, std::make_unique<AAX_CBinaryTaperDelegate<bool>>(),
                              std::make_unique<AAX_CBinaryDisplayDelegate<bool>>("bypass", "on"), true);
  bool on = true;
  bypass.GetValueAsBool(&on);
  EXPECT_FALSE(on);
  bypass.UpdateNormalizedValue(0.5);
  bypass.GetValueAsBool(&on);
  EXPECT_TRUE(on);
  // The stored value is a bool, so the 0.5 that switched it on reads back as 1.0.
  EXPECT_EQ(bypass.GetNormalizedValue(), 1.0);
}

TEST(AAXSdkParameters, ManagerKeepsOrderAndRefusesTakenIdentifiers)
{
  AAX_CParameterManager manager;
  RecordingDelegate host;
  // The manager takes ownership of what it is given. The second parameter has the same identifier
  // and is refused, as is a null one, and the count stays at 1.
  EXPECT_TRUE(manager.AddParameter(GainParameter()));
  EXPECT_FALSE(manager.AddParameter(GainParameter()));
  EXPECT_FALSE(manager.AddParameter(nullptr));
  EXPECT_EQ(manager.NumParameters(), 1);
  // Hands the delegate to the parameter added earlier, which is why the touch reaches the log.
  manager.Initialize(&host);
  manager.GetParameterByID("3")->Touch();
  EXPECT_EQ(host.log, std::vector<std::string>{"touch 3"});
  EXPECT_EQ(manager.GetParameterIndex("3"), 0);
  // Failed lookups have fixed answers: -1 for an unknown or null identifier, a null pointer for an
  // index outside the list.
  EXPECT_EQ(manager.GetParameterIndex("4"), -1);
  EXPECT_EQ(manager.GetParameterIndex(nullptr), -1);
  EXPECT_EQ(manager.GetParameter(1), nullptr);
  EXPECT_EQ(manager.GetParameter(-1), nullptr);
}
