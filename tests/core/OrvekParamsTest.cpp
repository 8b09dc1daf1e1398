/*
 * Pins down what a newly built Orvek reports about itself and how its parameters convert between
 * plain values, normalised values, display text and stored bytes. Most tests take a fresh plug-in
 * from the fixture, so they start at the defaults and may change parameters freely. The byte tests
 * write the parameter block with SerializeParams, alter or shorten it, and read it back with
 * UnserializeParams. Saved sessions depend on that layout: one 8-byte double per parameter, in
 * index order.
 */
#include "core/Orvek.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace {
struct FreshOrvek : ::testing::Test {
  Orvek plug{IPlugInstanceInfo{}};
};

// Starts from an empty chunk, so parameter i lies at byte 8 * i of the result.
ByteChunk BlockOf(Orvek& plug)
{
  ByteChunk chunk;
  EXPECT_TRUE(plug.SerializeParams(chunk));
  return chunk;
}
} // namespace

TEST_F(FreshOrvek, Identity)
{
  EXPECT_STREQ(plug.GetEffectName(), "Orvek");
  EXPECT_STREQ(plug.GetProductName(), "");
  EXPECT_STREQ(plug.GetMfrName(), "Halvardsonic");
  EXPECT_EQ(plug.GetEffectVersion(false), 0x10000);
  EXPECT_EQ(plug.GetEffectVersion(true), 10000);
  EXPECT_EQ(plug.GetUniqueID(), 0x48564551);
  EXPECT_EQ(plug.GetMfrID(), 0x484C5653);
  EXPECT_EQ(plug.NParams(), 16);
  EXPECT_EQ(plug.NPresets(), 1);
  EXPECT_EQ(plug.NChannelIO(), 2);
  EXPECT_TRUE(plug.LegalIO(1, 1));
  EXPECT_TRUE(plug.LegalIO(2, 2));
  EXPECT_FALSE(plug.LegalIO(2, 1));
  EXPECT_EQ(plug.NInChannels(), 2);
  EXPECT_EQ(plug.NOutChannels(), 2);
  EXPECT_EQ(plug.GetLatency(), 0);
  EXPECT_FALSE(plug.DoesMIDI());
  EXPECT_FALSE(plug.DoesStateChunks());
  EXPECT_FALSE(plug.IsInst());
  EXPECT_EQ(plug.NSideChainChannels(), 0);
  EXPECT_EQ(plug.GetSampleRate(), 44100.0);
}

TEST_F(FreshOrvek, DefaultPresetHoldsTheDefaults)
{
  EXPECT_STREQ(plug.GetPresetName(0), "-");
  EXPECT_TRUE(plug.PresetHasState(0));
  // Moves a parameter off its default first; otherwise a restore that did nothing would pass.
  plug.GetParam(kLFGain)->Set(5.0);
  EXPECT_TRUE(plug.RestorePreset(0));
  EXPECT_EQ(plug.GetParam(kLFGain)->Value(), 0.0);
}

TEST_F(FreshOrvek, EveryParameterAtItsDefinition)
{
  for (int i = 0; i < kNumParams; ++i) {
    const OrvekParamDef& def = kOrvekParams[static_cast<size_t>(i)];
    const IParam* p = plug.GetParam(i);
    // Adds the parameter's name to a failure message, which would otherwise not tell which turn of
    // the loop failed.
    SCOPED_TRACE(def.name);
    EXPECT_STREQ(p->GetNameForHost(), def.name);
    EXPECT_EQ(p->Value(), def.defaultValue);
    EXPECT_EQ(p->Default(), def.defaultValue);
    EXPECT_EQ(p->Min(), def.minValue);
    EXPECT_EQ(p->Max(), def.maxValue);
    EXPECT_EQ(p->Shape(), def.shape);
    EXPECT_STREQ(p->GetGroupForHost(), "");
    EXPECT_TRUE(p->GetCanAutomate());
    if (def.isSwitch) {
      EXPECT_EQ(p->Type(), IParam::kTypeBool);
      EXPECT_EQ(p->Precision(), 0);
      EXPECT_EQ(p->GetDisplayForHost(), "off");
      EXPECT_STREQ(p->GetLabelForHost(), "");
      EXPECT_EQ(p->NDisplayTexts(), 2);
    } else {
      EXPECT_EQ(p->Type(), IParam::kTypeDouble);
      EXPECT_EQ(p->Precision(), 2);
      EXPECT_STREQ(p->GetLabelForHost(), "%");
      EXPECT_EQ(p->NDisplayTexts(), 0);
    }
  }
}

TEST_F(FreshOrvek, DisplayTexts)
{
  EXPECT_EQ(plug.GetParam(kHPFreq)->GetDisplayForHost(), "20.00");
  EXPECT_EQ(plug.GetParam(kLMFQ)->GetDisplayForHost(), "2.00");
  EXPECT_EQ(plug.GetParam(kLFGain)->GetDisplayForHost(), "0.00");
  EXPECT_EQ(plug.GetParam(kLPFreq)->GetDisplayForHost(), "20000.00");
  // Formats a value handed in, without storing it; false marks it as a plain value, not a
  // normalised one.
  EXPECT_EQ(plug.GetParam(kOutput)->GetDisplayForHost(-24.0, false), "-24.00");
}

TEST_F(FreshOrvek, NormalisedDefaults)
{
  // Linear parameters follow (value - min) / (max - min): output at 0 dB in -24 to 12 gives 24 /
  // 36. The shaped frequencies come out near a half but not on it, so they are compared with a
  // tolerance.
  const struct {
    int param;
    double normalized;
    double tolerance;
  } cases[] = {
    {kHPFreq, 0.0, 0.0},           {kLPFreq, 1.0, 0.0},          {kLFGain, 0.5, 0.0},
    {kLMFGain, 0.5, 0.0},          {kHMFGain, 0.5, 0.0},         {kHFGain, 0.5, 0.0},
    {kLFFreq, 0.499983, 1e-6},     {kLMFFreq, 0.499986, 1e-6},   {kLMFQ, 1.9 / 3.9, 1e-15},
    {kHMFQ, 1.9 / 3.9, 1e-15},     {kHMFFreq, 0.5, 0.0},         {kHFFreq, 0.499988, 1e-6},
    {kOutput, 24.0 / 36.0, 1e-15}, {kBypass, 0.0, 0.0},          {kSpecial, 0.0, 0.0},
    {kFace, 0.0, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(plug.GetParam(c.param)->GetNormalized(), c.normalized, c.tolerance) << c.param;
}

TEST_F(FreshOrvek, SetFromNormalisedHalf)
{
  // The reverse direction: output gives -24 + 0.5 * 36 = -6 and Q gives 0.1 + 0.5 * 3.9 = 2.05. A
  // switch turns on at exactly 0.5, and the check after the loop shows 0.4999 still off.
  const struct {
    int param;
    double value;
    double tolerance;
  } cases[] = {
    {kHPFreq, 130.0037, 1e-4}, {kLPFreq, 501.0001, 1e-4}, {kLFFreq, 200.0088, 1e-4},
    {kLMFFreq, 1000.03, 0.01}, {kHFFreq, 8000.19, 0.01},  {kHMFFreq, 1000.0, 1e-9},
    {kOutput, -6.0, 1e-12},    {kLFGain, 0.0, 1e-12},     {kLMFGain, 0.0, 1e-12},
    {kHMFGain, 0.0, 1e-12},    {kHFGain, 0.0, 1e-12},     {kLMFQ, 2.05, 1e-12},
    {kHMFQ, 2.05, 1e-12},      {kBypass, 1.0, 0.0},       {kSpecial, 1.0, 0.0},
    {kFace, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    IParam* p = plug.GetParam(c.param);
    p->SetNormalized(0.5);
    EXPECT_NEAR(p->Value(), c.value, c.tolerance) << p->GetNameForHost();
    // Both ends are compared exactly, since a curve that missed its limits by a rounding error
    // would make them unreachable.
    p->SetNormalized(0.0);
    EXPECT_EQ(p->Value(), p->Min()) << p->GetNameForHost();
    p->SetNormalized(1.0);
    EXPECT_EQ(p->Value(), p->Max()) << p->GetNameForHost();
  }
  plug.GetParam(kBypass)->SetNormalized(0.4999);
  EXPECT_EQ(plug.GetParam(kBypass)->Value(), 0.0);
}

TEST_F(FreshOrvek, ParameterBlockBytes)
{
  const ByteChunk chunk = BlockOf(plug);
  // 16 parameters of 8 bytes.
  ASSERT_EQ(chunk.Size(), 128);
  const uint8_t head[32] = {0, 0, 0, 0, 0, 0, 0x34, 0x40, 0, 0, 0, 0, 0, 0x88, 0xD3, 0x40,
                            0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0, 0, 0, 0,    0x69, 0x40};
  // Compares raw bytes, so a change of parameter order or byte order fails even if writing and
  // reading still agree with each other.
  EXPECT_EQ(std::memcmp(chunk.GetBytes(), head, sizeof head), 0);
  for (int i = 96; i < 128; ++i) EXPECT_EQ(chunk.GetBytes()[i], 0) << i;
}

TEST_F(FreshOrvek, BlockFollowsWhatTheBufferHeld)
{
  ByteChunk chunk;
  // Serialising appends to what the buffer holds: 56 + 128 = 184 bytes, with the first parameter,
  // 20.0, at offset 56.
  chunk.Resize(56);
  ASSERT_TRUE(plug.SerializeParams(chunk));
  EXPECT_EQ(chunk.Size(), 184);
  double v = 0;
  chunk.GetDouble(&v, 56);
  EXPECT_EQ(v, 20.0);
}

TEST_F(FreshOrvek, BlockValuesAreLimitedToTheirRanges)
{
  ByteChunk chunk = BlockOf(plug);
  // Values outside a range move to its nearest end: 30000 becomes 20000 and -5 becomes 0. Inside
  // the range they are kept as stored, even for a switch, so 0.3 and 0.7 aren't rounded. The text
  // and the state then part ways at 0.7: it displays "off" while Bool() is true.
  const struct {
    int param;
    double stored;
    double expected;
    const char* display;
    bool actsOn;
  } cases[] = {
    {kLPFreq, 30000.0, 20000.0, "20000.00", false},
    {kBypass, -5.0, 0.0, "off", false},
    {kSpecial, 0.3, 0.3, "off", false},
    {kFace, 0.7, 0.7, "off", true},
  };
  for (const auto& c : cases) {
    uint8_t raw[8];
    ByteChunk::StoreLE64(raw, std::bit_cast<uint64_t>(c.stored));
    std::memcpy(chunk.GetBytes() + 8 * c.param, raw, 8);
  }
  EXPECT_EQ(plug.UnserializeParams(chunk, 0), 128);
  for (const auto& c : cases) {
    const IParam* p = plug.GetParam(c.param);
    EXPECT_EQ(p->Value(), c.expected) << c.param;
    EXPECT_EQ(p->GetDisplayForHost(), c.display) << c.param;
    if (p->Type() == IParam::kTypeBool) {
      EXPECT_EQ(p->Bool(), c.actsOn) << c.param;
    }
  }
}

TEST_F(FreshOrvek, ShortBuffers)
{
  plug.GetParam(kLFGain)->Set(4.0);
  ByteChunk eight;
  eight.PutDouble(100.0);
  // One value is present, so the first parameter takes 100. The second finds no bytes and falls to
  // 500, then reading stops with -1 and the low gain keeps its 4. A failed read therefore still
  // changes parameters.
  EXPECT_EQ(plug.UnserializeParams(eight, 0), -1);
  EXPECT_EQ(plug.GetParam(kHPFreq)->Value(), 100.0);
  EXPECT_EQ(plug.GetParam(kLPFreq)->Value(), 500.0);
  EXPECT_EQ(plug.GetParam(kLFGain)->Value(), 4.0);

  ByteChunk empty;
  // With no bytes at all, it is the first parameter that falls, to its minimum of 20; the second
  // keeps the 500 of the read before.
  EXPECT_EQ(plug.UnserializeParams(empty, 0), -1);
  EXPECT_EQ(plug.GetParam(kHPFreq)->Value(), 20.0);
  EXPECT_EQ(plug.GetParam(kLPFreq)->Value(), 500.0);
}

TEST_F(FreshOrvek, BlockWithTrailingFlagAndNegativeStart)
{
  ByteChunk chunk = BlockOf(plug);
  chunk.PutInt32(1);
  // The return value is the position after the block, 128 of 132 bytes, which leaves the trailing
  // integer for the caller to read.
  EXPECT_EQ(plug.UnserializeParams(chunk, 0), 128);
  plug.GetParam(kHFGain)->Set(3.0);
  // A negative start comes back unchanged and nothing is read, so the gain of 3 set just before
  // survives.
  EXPECT_EQ(plug.UnserializeParams(chunk, -7), -7);
  EXPECT_EQ(plug.GetParam(kHFGain)->Value(), 3.0);
}

TEST(Orvek, ConstructionIgnoresTheCreationRecord)
{
  Orvek a{IPlugInstanceInfo{}};
  Orvek b{IPlugInstanceInfo{}};
  ByteChunk ca, cb;
  a.SerializeParams(ca);
  b.SerializeParams(cb);
  EXPECT_TRUE(ca.IsEqual(cb));
}
