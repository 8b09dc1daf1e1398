/*
 * Drives IPlugBase through a small derived plug-in, covering host audio blocks, parameter blocks
 * and presets. Host buffers enter through ProcessHostBlock, which calls the derived ProcessBlock
 * in slices no longer than the block size, or not at all on bypass. State leaves one instance as a
 * ByteChunk and enters another, and ApplyParameterChange reports each restored parameter. The
 * doubled output and the recorded calls show which path was taken.
 */
#include "platform/iplug/IPlugBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A plug-in that doubles its input and records what the base handed it.
class DoublingPlug : public IPlugBase {
public:
  DoublingPlug(int nPresets = 1) : IPlugBase(2, "1-1 2-2", nPresets, "Test", "", "Maker", 0x10203, 1, 2, 0, false, false, false, 0)
  {
    GetParam(0)->InitDouble("Gain", 0.0, -12.0, 12.0, 0.01, "%");
    GetParam(1)->InitBool("Switch", false);
  }
  void ApplyParameterChange(int idx) override { applied.push_back(idx); }
  // Doubling makes processed samples differ from bypassed ones, while the two counters show how
  // the base cut up the host block.
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override
  {
    maxFrames = std::max(maxFrames, nFrames);
    ++calls;
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < nFrames; ++i) outputs[c][i] = 2.0 * inputs[c][i];
  }
  std::vector<int> applied;
  int maxFrames = 0;
  int calls = 0;
};
} // namespace

TEST(IPlugBase, IdentityAndChannels)
{
  DoublingPlug plug;
  EXPECT_EQ(plug.GetEffectVersion(false), 0x10203);
  // The version packs one byte per part, 1, 2 and 3; the decimal form weighs them by 10000, 100
  // and 1, giving 10203.
  EXPECT_EQ(plug.GetEffectVersion(true), 10000 + 200 + 3);
  EXPECT_EQ(plug.NInChannels(), 2);
  EXPECT_EQ(plug.NOutChannels(), 2);
  // A count of -1 leaves that side unchecked. The pair 1 in, 2 out is refused because the plug-in
  // lists only 1-1 and 2-2.
  EXPECT_TRUE(plug.LegalIO(1, -1));
  EXPECT_TRUE(plug.LegalIO(2, 2));
  EXPECT_FALSE(plug.LegalIO(1, 2));
  EXPECT_EQ(plug.GetSampleRate(), 44100.0);
  EXPECT_EQ(plug.GetBlockSize(), 1024);
  EXPECT_EQ(plug.GetParam(2), nullptr);
  EXPECT_EQ(plug.GetParam(-1), nullptr);
}

TEST(IPlugBase, BlockSizeBelowOneIsIgnored)
{
  DoublingPlug plug;
  // Sizes below 1 keep the previous value, whereas a size that is too large is cut to the maximum.
  plug.SetBlockSize(0);
  plug.SetBlockSize(-5);
  EXPECT_EQ(plug.GetBlockSize(), 1024);
  plug.SetBlockSize(64);
  EXPECT_EQ(plug.GetBlockSize(), 64);
  plug.SetBlockSize(1 << 30);
  EXPECT_EQ(plug.GetBlockSize(), IPlugBase::kMaxBlockSize);
}

TEST(IPlugBase, LongHostBlocksRunInSlices)
{
  DoublingPlug plug;
  plug.SetBlockSize(64);
  // The outputs start at 9, so a sample that no slice writes would show up.
  std::vector<float> in0(200), in1(200), out0(200, 9.f), out1(200, 9.f);
  for (int i = 0; i < 200; ++i) {
    in0[i] = static_cast<float>(i);
    in1[i] = -static_cast<float>(i);
  }
  const float* ins[] = {in0.data(), in1.data()};
  float* outs[] = {out0.data(), out1.data()};
  plug.ProcessHostBlock(ins, 2, outs, 2, 200);
  EXPECT_EQ(plug.maxFrames, 64);
  // 200 frames at 64 per slice run as 64 + 64 + 64 + 8. The sample checks below also fail if a
  // slice starts at the wrong offset.
  EXPECT_EQ(plug.calls, 4);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(out0[i], 2.f * i);
    EXPECT_EQ(out1[i], -2.f * i);
  }
}

TEST(IPlugBase, AccumulatingOutputAddsToTheHostBuffer)
{
  DoublingPlug plug;
  std::vector<float> in(16, 0.25f), out0(16, 1.f), out1(16, 1.f);
  const float* ins[] = {in.data(), in.data()};
  float* outs[] = {out0.data(), out1.data()};
  plug.ProcessHostBlock(ins, 2, outs, 2, 16, IPlugBase::EOutputMode::kAccumulate);
  // The 1.0 already in the buffer plus 2 * 0.25 gives 1.5.
  for (float v : out0) EXPECT_EQ(v, 1.5f);
}

TEST(IPlugBase, DisconnectedInputReadsSilenceEvenAfterCarryingAudio)
{
  DoublingPlug plug;
  std::vector<float> in(32, 1.f), out0(32), out1(32);
  const float* ins[] = {in.data(), in.data()};
  float* outs[] = {out0.data(), out1.data()};
  plug.ProcessHostBlock(ins, 2, outs, 2, 32);
  EXPECT_EQ(out1[5], 2.f);
  // Disconnects input channel 1 only. The block before left ones on that channel, so reusing stale
  // samples would give 2 here and not 0.
  plug.SetInputChannelConnections(1, 1, false);
  plug.ProcessHostBlock(ins, 2, outs, 2, 32);
  for (float v : out1) EXPECT_EQ(v, 0.f);
  // A null host pointer counts as a missing channel.
  const float* insNull[] = {in.data(), nullptr};
  // The channel is connected again, so the silence that follows can come only from the null
  // pointer.
  plug.SetInputChannelConnections(1, 1, true);
  plug.ProcessHostBlock(insNull, 2, outs, 2, 32);
  for (float v : out1) EXPECT_EQ(v, 0.f);
  // A host with one output channel gets only channel 0 written.
  std::vector<float> solo(32, 7.f);
  float* soloOuts[] = {solo.data()};
  // The host passes one pointer per side here, so touching a second one would read past the
  // arrays.
  plug.ProcessHostBlock(ins, 1, soloOuts, 1, 32);
  EXPECT_EQ(solo[0], 2.f);
}

TEST(IPlugBase, DoubleBlocksUseHostBuffersAndKeepAliasedInput)
{
  DoublingPlug plug;
  std::vector<double> buf0(8, 1.0), buf1(8, 3.0);
  // The same buffers serve as input and output, so the input of each channel must still be intact
  // when the core reads it.
  double* io[] = {buf0.data(), buf1.data()};
  plug.ProcessHostBlock(io, 2, io, 2, 8);
  EXPECT_EQ(buf0[7], 2.0);
  EXPECT_EQ(buf1[0], 6.0);
  // Bypass on an in-place buffer leaves the input as it came.
  plug.ProcessHostBlock(io, 2, io, 2, 8, true);
  EXPECT_EQ(buf0[0], 2.0);
  EXPECT_EQ(buf1[0], 6.0);
}

TEST(IPlugBase, BypassCopiesInputWithoutCallingTheCore)
{
  DoublingPlug plug;
  std::vector<float> in(8, 0.123456789f), out0(8), out1(8);
  const float* ins[] = {in.data(), in.data()};
  float* outs[] = {out0.data(), out1.data()};
  plug.ProcessHostBlock(ins, 2, outs, 2, 8, IPlugBase::EOutputMode::kReplace, true);
  EXPECT_EQ(plug.calls, 0);
  // The comparison is exact: bypass must hand over the float samples unchanged, without the core's
  // doubling.
  EXPECT_EQ(out0, in);
  EXPECT_EQ(out1, in);
}

TEST(IPlugBase, ZeroFramesTouchNothing)
{
  DoublingPlug plug;
  std::vector<float> out(4, 5.f);
  float* outs[] = {out.data(), out.data()};
  // With no frames the null input array must not be read; a negative count is treated the same
  // way.
  plug.ProcessHostBlock(nullptr, 0, outs, 2, 0);
  plug.ProcessHostBlock(nullptr, 0, outs, 2, -3);
  EXPECT_EQ(plug.calls, 0);
  EXPECT_EQ(out[0], 5.f);
}

TEST(IPlugBase, ParameterBlockRoundTrip)
{
  DoublingPlug a, b;
  a.GetParam(0)->Set(6.5);
  a.GetParam(1)->Set(1.0);
  ByteChunk chunk;
  ASSERT_TRUE(a.SerializeParams(chunk));
  // Two parameters at 8 bytes per double.
  ASSERT_EQ(chunk.Size(), 16);
  EXPECT_EQ(b.UnserializeParams(chunk, 0), 16);
  EXPECT_EQ(b.GetParam(0)->Value(), 6.5);
  EXPECT_EQ(b.GetParam(1)->Value(), 1.0);
  // Each restored parameter is reported once, in index order, so a derived class can update what
  // depends on it.
  EXPECT_EQ(b.applied, (std::vector<int>{0, 1}));
}

TEST(IPlugBase, NaNInABlockLeavesTheParameterAndInfinityIsLimited)
{
  DoublingPlug plug;
  plug.GetParam(0)->Set(3.0);
  ByteChunk chunk;
  chunk.PutDouble(std::numeric_limits<double>::quiet_NaN());
  // Minus infinity is limited to the switch's minimum, 0. The NaN before it is skipped but still
  // takes up its 8 bytes, so the read ends at 16.
  chunk.PutDouble(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(plug.UnserializeParams(chunk, 0), 16);
  EXPECT_EQ(plug.GetParam(0)->Value(), 3.0);
  EXPECT_EQ(plug.GetParam(1)->Value(), 0.0);
}

TEST(IPlugBase, DefaultPresetFillsFirstUnfilledSlots)
{
  DoublingPlug plug(3);
  EXPECT_STREQ(plug.GetPresetName(0), "empty");
  plug.MakeDefaultPreset("-", 1);
  // A null name becomes "Empty". Five presets are asked for but only two slots remain, so filling
  // stops at the last one.
  plug.MakeDefaultPreset(nullptr, 5);
  EXPECT_STREQ(plug.GetPresetName(0), "-");
  EXPECT_STREQ(plug.GetPresetName(1), "Empty");
  EXPECT_STREQ(plug.GetPresetName(2), "Empty");
  EXPECT_TRUE(plug.PresetHasState(2));
  // Index 3 is past the last slot and yields an empty string, not null.
  EXPECT_STREQ(plug.GetPresetName(3), "");
}

TEST(IPlugBase, RestoringAnEmptySlotCapturesItAsAUserPreset)
{
  DoublingPlug plug(3);
  plug.MakeDefaultPreset("-", 1);
  plug.GetParam(0)->Set(4.0);
  // Slot 1 holds no state yet, so restoring it stores the current parameters there and gives it a
  // name.
  EXPECT_TRUE(plug.RestorePreset(1));
  EXPECT_STREQ(plug.GetPresetName(1), "user preset 1");
  EXPECT_TRUE(plug.RestorePreset(2));
  EXPECT_STREQ(plug.GetPresetName(2), "user preset 2");
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 2);
  EXPECT_TRUE(plug.RestorePreset(0));
  // Slot 0 was filled before Gain was set to 4, so it brings back 0.
  EXPECT_EQ(plug.GetParam(0)->Value(), 0.0);
  // An index out of range fails and leaves slot 0 as the current one.
  EXPECT_FALSE(plug.RestorePreset(3));
  EXPECT_FALSE(plug.RestorePreset(-1));
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
}

TEST(IPlugBase, PresetListRoundTripsBetweenInstances)
{
  DoublingPlug a(2), b(2);
  a.MakeDefaultPreset("first", 1);
  // A preset takes the parameter values of the moment it is made: "first" holds 0 and "second"
  // holds -7.
  a.GetParam(0)->Set(-7.0);
  a.MakeDefaultPreset("second", 1);
  ByteChunk chunk;
  ASSERT_TRUE(a.SerializePresets(chunk));
  // Each slot takes a 4-byte name length, one byte and 16 bytes of parameters. The names add 5 and
  // 6 bytes without a terminator, 53 in all.
  EXPECT_EQ(chunk.Size(), 2 * (4 + 1 + 16) + 5 + 6);
  EXPECT_EQ(b.UnserializePresets(chunk, 0), chunk.Size());
  EXPECT_STREQ(b.GetPresetName(0), "first");
  EXPECT_STREQ(b.GetPresetName(1), "second");
  // The current slot (0) is restored last.
  EXPECT_EQ(b.GetParam(0)->Value(), 0.0);
  EXPECT_TRUE(b.RestorePreset(1));
  EXPECT_EQ(b.GetParam(0)->Value(), -7.0);
}

TEST(IPlugBase, BadPresetNamesLeaveTheSlotName)
{
  struct Case {
    int32_t nameLen;
    int expectedPos;
  };
  // A length below 1 reads no name; a length past the end ends the read.
  const Case cases[] = {{0, 21}, {-4, 21}, {1000, -1}};
  for (const Case& c : cases) {
    DoublingPlug plug(1);
    plug.MakeDefaultPreset("keep", 1);
    ByteChunk chunk;
    chunk.PutInt32(c.nameLen);
    chunk.PutByte(1);
    chunk.PutDouble(1.0);
    chunk.PutDouble(0.0);
    EXPECT_EQ(plug.UnserializePresets(chunk, 0), c.expectedPos) << c.nameLen;
    EXPECT_STREQ(plug.GetPresetName(0), "keep") << c.nameLen;
  }
}
