/*
 * Checks how a process saves, restores and compares its parameters as one binary record. The
 * record is a 56-byte header, with its size at byte 0 and an identifier at byte 20, followed by
 * one little-endian double per parameter. The fixture builds a fresh process around the test
 * plug-in, and Record supplies hand-made buffers to pass to it. Tests then look at the plug-in's
 * values, the host controls and the change counter to see what a call did.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/iplug/ByteChunk.h"
#include "platform/iplug/rtas/IPlugProcessRTAS.h"
#include "tests/rtas/iplug/TestRtasPlug.h"

namespace {
constexpr OSType kID = RtasFourCC("TEST");
// Three parameters of 8 bytes make a block of 24 bytes and a record of 80.
constexpr int kBlock = 8 * TestRtasPlug::kNumParams;
constexpr int kRecord = 56 + kBlock;

// Every byte starts as 0xAB, so size and identifier mean nothing until they are set; Of sets both
// and all three values.
struct Record {
  // Room beyond the record so that a read or write past its size field would be seen.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kRecord + 64, 0xAB);
  void SetSize(int32_t size) { ByteChunk::StoreLE32(bytes.data(), static_cast<uint32_t>(size)); }
  void SetID(OSType id) { ByteChunk::StoreLE32(bytes.data() + 20, id); }
  // Copying the bits into an integer lets StoreLE64 fix the byte order without an aliasing cast.
  // Value 2 starts at 56 + 16 = 72 and ends with the record at byte 80.
  void SetValue(int idx, double v)
  {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    ByteChunk::StoreLE64(bytes.data() + 56 + 8 * idx, bits);
  }
  static Record Of(double gain, double sw, double freq)
  {
    Record r;
    r.SetSize(kRecord);
    r.SetID(kID);
    r.SetValue(0, gain);
    r.SetValue(1, sw);
    r.SetValue(2, freq);
    return r;
  }
};

class IPlugProcessChunkTest : public ::testing::Test {
protected:
  IPlugProcessChunkTest()
  {
    // The kind must be chosen before the process asks CreatePluginInstance for its plug-in.
    SetNextInstanceKind(InstanceKind::kPlug);
    process = std::make_unique<IPlugProcessRTAS>(kID);
    process->SetUpForHost(2, 2, 44100, nullptr);
    process->EffectInit();
  }
  TestRtasPlug& Plug() { return *static_cast<TestRtasPlug*>(process->GetPlug()); }
  double Value(int idx) { return Plug().GetParam(idx)->Value(); }

  std::unique_ptr<IPlugProcessRTAS> process;
};

TEST_F(IPlugProcessChunkTest, OneChunkAtIndexOneNamedByTheUniqueID)
{
  EXPECT_EQ(process->GetNumChunks(), 1);
  OSType id = 0;
  EXPECT_EQ(process->GetChunkID(1, &id), kRtasNoErr);
  EXPECT_EQ(id, kID);
  // Chunk indices count from 1, so 0 is as far out of range as 2.
  for (int32_t index : {0, 2, -1}) EXPECT_EQ(process->GetChunkID(index, &id), kRtasChunkRangeErr) << index;
  // The call reports success without writing a name; the prefilled text makes that visible.
  char name[64] = "untouched";
  EXPECT_EQ(process->GetChunkName(kID, name, sizeof(name)), kRtasNoErr);
  EXPECT_STREQ(name, "untouched");
}

TEST_F(IPlugProcessChunkTest, SizeIsHeaderPlusBlockForTheUniqueIDOnly)
{
  int32_t size = 0;
  EXPECT_EQ(process->GetChunkSize(kID, &size), kRtasNoErr);
  EXPECT_EQ(size, kRecord);
  size = 0;
  EXPECT_EQ(process->GetChunkSize(RtasFourCC("HVEQ"), &size), kRtasChunkRangeErr);
  EXPECT_EQ(size, 0);
}

TEST_F(IPlugProcessChunkTest, GetWritesSizeAndBlockAndNothingElse)
{
  Plug().GetParam(TestRtasPlug::kGain)->Set(-3.25);
  Record r;
  EXPECT_EQ(process->GetChunk(kID, r.bytes.data()), kRtasNoErr);
  EXPECT_EQ(ByteChunk::LoadLE32(r.bytes.data()), static_cast<uint32_t>(kRecord));
  // The identifier at byte 20 is among the bytes left alone, so a buffer filled by GetChunk alone
  // does not carry the one CompareChunk looks for.
  for (int i = 4; i < 56; ++i) EXPECT_EQ(r.bytes[i], 0xAB) << "header byte " << i;
  for (size_t i = kRecord; i < r.bytes.size(); ++i) EXPECT_EQ(r.bytes[i], 0xAB) << "byte after the record " << i;
  ByteChunk expected;
  Plug().SerializeParams(expected);
  EXPECT_EQ(std::memcmp(r.bytes.data() + 56, expected.GetBytes(), kBlock), 0);

  Record other;
  EXPECT_EQ(process->GetChunk(RtasFourCC("XXXX"), other.bytes.data()), kRtasChunkRangeErr);
  EXPECT_EQ(other.bytes, Record().bytes);
}

TEST_F(IPlugProcessChunkTest, SetAppliesTheBlockUpdatesControlsAndCountsAChange)
{
  // Emptied so that changes recorded during setup do not mix with those of SetChunk.
  Plug().applied.clear();
  Record r = Record::Of(5.5, 0.7, 440.0);
  EXPECT_EQ(process->SetChunk(kID, r.bytes.data()), kRtasNoErr);
  EXPECT_EQ(Value(0), 5.5);
  EXPECT_EQ(Value(1), 0.7);
  EXPECT_EQ(Value(2), 440.0);
  EXPECT_EQ(Plug().applied, (std::vector<int>{0, 1, 2}));
  // A parameter's control number is its index plus 2, because control 1 is the master bypass.
  EXPECT_EQ(process->GetControl(2)->GetValue(), 5.5);
  EXPECT_EQ(process->GetControl(3)->GetValue(), 0.0) << "a switch control takes the value truncated";
  EXPECT_EQ(process->GetControl(4)->GetValue(), 440.0);
  EXPECT_EQ(process->GetChangeCounter(), 1);
}

TEST_F(IPlugProcessChunkTest, SetWithAShortBlockAppliesWhatIsThere)
{
  Record r = Record::Of(5.5, 1.0, 440.0);
  // A size of 72 covers two values. The 440 is still in the buffer behind them, so it would show
  // up if the size were ignored.
  r.SetSize(kRecord - 8);
  EXPECT_EQ(process->SetChunk(kID, r.bytes.data()), kRtasNoErr);
  EXPECT_EQ(Value(0), 5.5);
  EXPECT_EQ(Value(1), 1.0);
  EXPECT_EQ(Value(2), 20.0) << "the missing last value becomes 0 limited to the range";
  EXPECT_EQ(process->GetControl(4)->GetValue(), 20.0);
  EXPECT_EQ(process->GetChangeCounter(), 1);

  r.SetSize(56);
  EXPECT_EQ(process->SetChunk(kID, r.bytes.data()), kRtasNoErr);
  EXPECT_EQ(Value(0), 0.0) << "an empty block gives the first parameter 0, which lies in its range";
  // Only the first missing value is replaced by 0. Reading stops there, so the switch keeps the
  // 1.0 of the previous call.
  EXPECT_EQ(Value(1), 1.0);
}

TEST_F(IPlugProcessChunkTest, SetWithASizeBelowTheHeaderIsRefusedAndReadsNothing)
{
  // 55 is one byte short of the header, and the negative sizes would become huge lengths if they
  // were taken as unsigned.
  for (int32_t size : {55, 24, 0, -1, -100000}) {
    Record r = Record::Of(5.5, 1.0, 440.0);
    r.SetSize(size);
    Plug().applied.clear();
    EXPECT_EQ(process->SetChunk(kID, r.bytes.data()), kRtasChunkRangeErr) << size;
    EXPECT_TRUE(Plug().applied.empty());
    EXPECT_EQ(Value(0), 0.0);
  }
  EXPECT_EQ(process->GetChangeCounter(), 0);
  Record r = Record::Of(5.5, 1.0, 440.0);
  EXPECT_EQ(process->SetChunk(RtasFourCC("XXXX"), r.bytes.data()), kRtasChunkRangeErr);
  EXPECT_EQ(Value(0), 0.0);
}

TEST_F(IPlugProcessChunkTest, SetReadsNoMoreThanOneBlockOfAnOversizedRecord)
{
  Record r = Record::Of(1.0, 0.0, 500.0);
  r.SetSize(kRecord + 1000000);
  EXPECT_EQ(process->SetChunk(kID, r.bytes.data()), kRtasNoErr);
  EXPECT_EQ(Value(2), 500.0);
}

TEST_F(IPlugProcessChunkTest, CompareAnswersWhetherTheRecordHoldsTheCurrentState)
{
  Plug().GetParam(0)->Set(1.5);
  Plug().GetParam(2)->Set(1000.0);
  struct Case {
    const char* what;
    double gain;
    double freq;
    uint8_t expected;
  };
  // Values are compared at about single precision. Near 1000 neighbouring floats lie about 0.00006
  // apart, so a change of 0.000001 vanishes; near 1.5 they lie about 0.0000001 apart, so 0.00002
  // still counts.
  for (const Case& c : {Case{"same", 1.5, 1000.0, 1}, Case{"changed by 0.001", 1.501, 1000.0, 0},
                        Case{"changed beyond single precision", 1.5, 1000.0 + 1e-6, 1},
                        Case{"changed by 0.00002", 1.50002, 1000.0, 0}}) {
    Record r = Record::Of(c.gain, 0.0, c.freq);
    uint8_t equal = 9;
    EXPECT_EQ(process->CompareChunk(kID, r.bytes.data(), &equal), kRtasNoErr) << c.what;
    EXPECT_EQ(equal, c.expected) << c.what;
  }
}

TEST_F(IPlugProcessChunkTest, CompareChecksTheRecordsIdentifierAtByte20)
{
  Record r = Record::Of(0.0, 0.0, 1000.0);
  r.SetID(RtasFourCC("XXXX"));
  uint8_t equal = 9;
  EXPECT_EQ(process->CompareChunk(kID, r.bytes.data(), &equal), kRtasChunkRangeErr);
  r.SetID(kID);
  EXPECT_EQ(process->CompareChunk(RtasFourCC("XXXX"), r.bytes.data(), &equal), kRtasChunkRangeErr);
}

TEST_F(IPlugProcessChunkTest, CompareCallsTooShortRecordsDifferent)
{
  // The values match the plug-in's defaults, so only the size can make the record differ. Unlike
  // SetChunk, which refuses sizes below 56, comparing reports success and the answer 0.
  for (int32_t size : {kRecord - 1, 56, 55, 24, 23, 0, -5}) {
    Record r = Record::Of(0.0, 0.0, 1000.0);
    r.SetSize(size);
    uint8_t equal = 9;
    EXPECT_EQ(process->CompareChunk(kID, r.bytes.data(), &equal), kRtasNoErr) << size;
    EXPECT_EQ(equal, 0) << size;
  }
}
} // namespace
