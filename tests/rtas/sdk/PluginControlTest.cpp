/*
 * Checks how the controls limit and truncate values, and how CEffectProcess numbers its controls,
 * passes on changes and answers chunk calls. For changes, Recorder sits behind the host callbacks
 * and UpdatingProcess overrides the algorithm's update call. Together they show that a change
 * reaches only the side that did not make it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtassdk/CEffectProcess.h"
#include "platform/rtassdk/CPluginControl_Discrete.h"
#include "platform/rtassdk/CPluginControl_Linear.h"
#include "platform/rtassdk/CPluginControl_List.h"
#include "platform/rtassdk/CPluginControl_OnOff.h"

namespace {
TEST(PluginControlTest, LinearKeepsAnyValueInItsRange)
{
  CPluginControl_Linear control(RtasFourCC("abcd"), "Freq", 20.0, 650.0, 0.01, 20.0, true);
  EXPECT_EQ(control.GetValue(), 20.0);
  control.SetValue(123.456);
  EXPECT_EQ(control.GetValue(), 123.456);
  control.SetValue(1e9);
  EXPECT_EQ(control.GetValue(), 650.0);
  control.SetValue(-1e9);
  EXPECT_EQ(control.GetValue(), 20.0);
  // NaN compares false with both limits, so a plain range check would let it through. The value
  // must read 20, which is the minimum and also the value before the call.
  control.SetValue(std::nan(""));
  EXPECT_EQ(control.GetValue(), 20.0);
  EXPECT_TRUE(control.IsContinuous());
  EXPECT_EQ(control.Kind(), kRtasControlLinear);
}

TEST(PluginControlTest, DiscreteListAndOnOffHoldWholeNumbersInRange)
{
  CPluginControl_Discrete discrete(1, "Steps", -2, 5, 1, true);
  // The fraction is cut off, not rounded, so 3.9 gives 3, while -7 lies below the range and gives
  // the minimum of -2.
  discrete.SetValue(3.9);
  EXPECT_EQ(discrete.GetValue(), 3.0);
  discrete.SetValue(-7.0);
  EXPECT_EQ(discrete.GetValue(), -2.0);

  CPluginControl_List list(2, "Mode", {"off", "on"}, 0, false);
  // The range runs from 0 to one less than the number of texts: two texts give a maximum of 1, so
  // 5.0 is held at 1. Asking for a text past the last one gives an empty string.
  EXPECT_EQ(list.GetMax(), 1.0);
  EXPECT_EQ(list.NumTexts(), 2);
  EXPECT_EQ(list.GetText(1), "on");
  EXPECT_EQ(list.GetText(2), "");
  list.SetValue(0.7);
  EXPECT_EQ(list.GetDiscrete(), 0);
  list.SetValue(5.0);
  EXPECT_EQ(list.GetDiscrete(), 1);
  EXPECT_FALSE(list.IsAutomatable());

  CPluginControl_OnOff onOff(3, "Byp", false, true);
  EXPECT_FALSE(onOff.IsOn());
  EXPECT_EQ(onOff.GetText(0), "Off");
  EXPECT_EQ(onOff.GetText(1), "On");
  onOff.SetValue(1.0);
  EXPECT_TRUE(onOff.IsOn());
}

// Plays the host: ctx is the Recorder whose address is in the callbacks, and the static functions
// cast it back to store what they are told.
struct Recorder {
  std::vector<std::pair<int32_t, double>> changes;
  std::vector<int32_t> touches;
  static void Change(void* ctx, int32_t idx, double v) { static_cast<Recorder*>(ctx)->changes.emplace_back(idx, v); }
  static void Touch(void* ctx, int32_t idx) { static_cast<Recorder*>(ctx)->touches.push_back(idx); }
};

class UpdatingProcess : public CEffectProcess {
public:
  // Keeps each index in call order, so an unwanted second update would show as an extra entry.
  void UpdateControlValueInAlgorithm(int32_t idx) override { updates.push_back(idx); }
  std::vector<int32_t> updates;
};

TEST(EffectProcessTest, ControlsAreNumberedFromOneAndChangesGoEachWay)
{
  Recorder host;
  // The fourth callback is null, so the calls below have to work without it.
  const RtasHostCallbacks callbacks{&host, &Recorder::Change, &Recorder::Touch, nullptr};
  UpdatingProcess process;
  process.SetUpForHost(2, 2, 48000, &callbacks);
  EXPECT_EQ(process.AddControl(std::make_unique<CPluginControl_OnOff>(1, "Byp", false, true)), 1);
  EXPECT_EQ(process.AddControl(std::make_unique<CPluginControl_Linear>(2, "G", -12, 12, 0.01, 0, false)), 2);
  // With two controls numbered from 1, 0 and 3 are the nearest indexes outside the range.
  EXPECT_EQ(process.GetControl(0), nullptr);
  EXPECT_EQ(process.GetControl(3), nullptr);

  EXPECT_TRUE(process.SetControlValueFromHost(2, 3.5));
  EXPECT_EQ(process.updates, std::vector<int32_t>{2});
  EXPECT_TRUE(host.changes.empty()) << "a host change is not echoed to the host";

  // 100 is limited to the control's maximum before the host is told, so the host sees 12.
  EXPECT_TRUE(process.SetControlValueFromPlugIn(2, 100.0));
  ASSERT_EQ(host.changes.size(), 1u);
  EXPECT_EQ(host.changes[0], std::make_pair(2, 12.0));
  EXPECT_EQ(process.updates.size(), 1u) << "a plug-in change does not come back to the plug-in";

  // No control has index 9. Setting it fails and touching it reaches no callback, which leaves
  // control 1 as the only entry in touches.
  EXPECT_FALSE(process.SetControlValueFromHost(9, 1.0));
  process.TouchControl(9);
  process.TouchControl(1);
  process.ReleaseControl(1);
  EXPECT_EQ(host.touches, std::vector<int32_t>{1});
}

TEST(EffectProcessTest, MasterBypassFollowsItsControl)
{
  CEffectProcess process;
  EXPECT_FALSE(process.IsBypassed());
  process.AddControl(std::make_unique<CPluginControl_OnOff>(1, "Byp", false, true));
  // Ties the bypass state to control 1, which starts off, so the state changes only once the
  // control is set to 1.
  process.DefineMasterBypassControlIndex(1);
  EXPECT_FALSE(process.IsBypassed());
  process.SetControlValueFromHost(1, 1.0);
  EXPECT_TRUE(process.IsBypassed());
  EXPECT_EQ(process.IsControlAutomatable(1), 1);
  // There is no control 2; the answer for a missing control is 0, the same as for one that cannot
  // be automated.
  EXPECT_EQ(process.IsControlAutomatable(2), 0);
}

TEST(EffectProcessTest, LibraryDescribesOnlyItsOwnChunkAndRefusesTheRest)
{
  CEffectProcess process;
  // Filled beforehand to show that an unknown chunk leaves the buffer as it was, although the call
  // still returns kRtasNoErr.
  char name[64] = "untouched";
  EXPECT_EQ(process.GetChunkName(RtasFourCC("HVEQ"), name, sizeof(name)), kRtasNoErr);
  EXPECT_STREQ(name, "untouched");
  EXPECT_EQ(process.GetChunkName(CEffectProcess::kControlsStateChunkID, name, sizeof(name)), kRtasNoErr);
  EXPECT_STREQ(name, "Complete Controls State");
  // The count is 0 even though the controls-state chunk has a name, and asking for the chunk at
  // index 1 is a range error.
  EXPECT_EQ(process.GetNumChunks(), 0);
  int32_t size = 0;
  uint8_t equal = 0;
  uint8_t record[64] = {};
  OSType id = 0;
  EXPECT_EQ(process.GetChunkID(1, &id), kRtasChunkRangeErr);
  EXPECT_EQ(process.GetChunkSize(RtasFourCC("HVEQ"), &size), kRtasChunkRangeErr);
  EXPECT_EQ(process.GetChunk(RtasFourCC("HVEQ"), record), kRtasChunkRangeErr);
  EXPECT_EQ(process.SetChunk(RtasFourCC("HVEQ"), record), kRtasChunkRangeErr);
  EXPECT_EQ(process.CompareChunk(RtasFourCC("HVEQ"), record, &equal), kRtasChunkRangeErr);
}
} // namespace
