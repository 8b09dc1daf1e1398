/*
 * Saves, restores and compares plug-in state through the host's chunk calls. Record is a raw
 * buffer laid out as the chunk: size at byte 0, identifier at byte 20 and sixteen doubles from
 * byte 56. Tests usually fetch a valid record with Current, alter its size, identifier or values,
 * and pass it back. Successful calls return 0 and refusals return -7157.
 */
#include <cstring>
#include <vector>

#include "tests/rtas/host/OpenModuleFixture.h"

namespace {
// The bytes 48 56 45 51 are the ASCII letters HVEQ.
constexpr uint32_t kHVEQ = 0x48564551u;
constexpr int32_t kStereo = 1;

struct Record {
  // The chunk ends at 56 + 16 * 8 = 184. The 32 bytes after it and the 0xCD fill reveal writes
  // outside the expected fields.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(184 + 32, 0xCD);
  int32_t Size() const
  {
    int32_t s;
    std::memcpy(&s, bytes.data(), 4);
    return s;
  }
  void SetSize(int32_t s) { std::memcpy(bytes.data(), &s, 4); }
  void SetID(uint32_t id) { std::memcpy(bytes.data() + 20, &id, 4); }
  double Value(int i) const
  {
    double v;
    std::memcpy(&v, bytes.data() + 56 + 8 * i, 8);
    return v;
  }
  void SetValue(int i, double v) { std::memcpy(bytes.data() + 56 + 8 * i, &v, 8); }
};

class HostChunkTest : public OpenModuleTest {
protected:
  Record Current(const HostProcess& p)
  {
    Record r;
    EXPECT_EQ(p.GetChunk(kHVEQ, r.bytes.data()), 0);
    // GetChunk leaves the identifier bytes alone, yet CompareChunk checks them, so they are filled
    // in here.
    r.SetID(kHVEQ);
    return r;
  }
};

TEST_F(HostChunkTest, OneChunkNamedHVEQOfSize184)
{
  HostProcess p(kStereo);
  EXPECT_EQ(p.NumChunks(), 1);
  uint32_t id = 0;
  EXPECT_EQ(p.ChunkID(1, &id), 0);
  // Chunk numbers start at 1; with a single chunk, both 0 and 2 are out of range.
  EXPECT_EQ(id, kHVEQ);
  EXPECT_EQ(p.ChunkID(0, &id), -7157);
  EXPECT_EQ(p.ChunkID(2, &id), -7157);
  int32_t size = 0;
  EXPECT_EQ(p.ChunkSize(kHVEQ, &size), 0);
  EXPECT_EQ(size, 184);
  EXPECT_EQ(p.ChunkSize(0x45464E31u, &size), -7157);
  char name[64] = "untouched";
  // The call reports success but writes no name.
  EXPECT_EQ(p.ChunkName(kHVEQ, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "untouched");
}

TEST_F(HostChunkTest, GetWritesTheSizeAndTheBlockOnly)
{
  HostProcess p(kStereo);
  Record r;
  ASSERT_EQ(p.GetChunk(kHVEQ, r.bytes.data()), 0);
  EXPECT_EQ(r.Size(), 184);
  for (int i = 4; i < 56; ++i) EXPECT_EQ(r.bytes[i], 0xCD) << i;
  for (size_t i = 184; i < r.bytes.size(); ++i) EXPECT_EQ(r.bytes[i], 0xCD) << i;
  // 20.0 as a little-endian double, which pins the byte format of the stored values as well as
  // their meaning.
  const uint8_t hpFreq20[8] = {0, 0, 0, 0, 0, 0, 0x34, 0x40};
  EXPECT_EQ(std::memcmp(r.bytes.data() + 56, hpFreq20, 8), 0);
  EXPECT_EQ(r.Value(1), 20000.0);
  EXPECT_EQ(r.Value(3), 200.0);
  Record untouched;
  EXPECT_EQ(p.GetChunk(0x12345678u, untouched.bytes.data()), -7157);
  EXPECT_EQ(untouched.bytes, Record().bytes);
}

TEST_F(HostChunkTest, SetWith184AppliesAllValuesAndShowsThemOnTheControls)
{
  HostProcess source(kStereo);
  // Parameter i is control i + 2, so parameter 12 appears as control 14 below.
  source.SetControl(2 + 0, 100.0);
  source.SetControl(2 + 12, -6.0);
  source.SetControl(2 + 15, 1.0);
  Record r = Current(source);

  HostProcess p(kStereo);
  // Drops notifications received so far, leaving only those caused by SetChunk.
  p.changes.clear();
  const int32_t counter = p.ChangeCounter();
  ASSERT_EQ(p.SetChunk(kHVEQ, r.bytes.data()), 0);
  // The counter rises once for the whole chunk, not once per value.
  EXPECT_EQ(p.ChangeCounter(), counter + 1);
  EXPECT_EQ(p.ControlValue(2), 100.0);
  EXPECT_EQ(p.ControlValue(14), -6.0);
  EXPECT_EQ(p.ControlValue(17), 1.0);
  EXPECT_EQ(p.changes.size(), 16u) << "the host hears of every control";
  Record back = Current(p);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back.Value(i), r.Value(i)) << i;
}

TEST_F(HostChunkTest, SetWith176AppliesFifteenAndGivesTheLastZeroInItsRange)
{
  HostProcess p(kStereo);
  p.SetControl(2 + 15, 1.0);
  Record r = Current(p);
  r.SetValue(0, 333.0);
  r.SetValue(15, 1.0);
  // 176 bytes hold (176 - 56) / 8 = 15 values. The sixteenth is still 1.0 in the buffer but lies
  // beyond the stated size, so it must be ignored and the parameter set to 0.
  r.SetSize(176);
  ASSERT_EQ(p.SetChunk(kHVEQ, r.bytes.data()), 0);
  Record back = Current(p);
  EXPECT_EQ(back.Value(0), 333.0);
  EXPECT_EQ(back.Value(15), 0.0);
  EXPECT_EQ(p.ControlValue(2), 333.0);
  EXPECT_EQ(p.ControlValue(17), 0.0);
}

TEST_F(HostChunkTest, SetIsRefusedForOtherIdentifiersAndRecordsShorterThanTheirHeader)
{
  HostProcess p(kStereo);
  Record r = Current(p);
  r.SetValue(0, 400.0);
  const int32_t counter = p.ChangeCounter();
  EXPECT_EQ(p.SetChunk(0x12345678u, r.bytes.data()), -7157);
  // The header takes 56 bytes, so 55 is the largest size that must be refused.
  for (int32_t size : {55, 20, 0, -1}) {
    r.SetSize(size);
    EXPECT_EQ(p.SetChunk(kHVEQ, r.bytes.data()), -7157) << size;
  }
  EXPECT_EQ(p.ChangeCounter(), counter);
  EXPECT_EQ(Current(p).Value(0), 20.0);
}

TEST_F(HostChunkTest, CompareTellsTheCurrentStateFromOthers)
{
  HostProcess p(kStereo);
  p.SetControl(2 + 2, 3.0);
  struct Case {
    const char* what;
    int param;
    double delta;
    uint8_t expected;
  };
  // Values count as equal when they match in single precision. Near 20000 floats are about 0.00195
  // apart, so adding 0.0005 rounds back to the same float, whereas 3.0 and 3.001 differ.
  for (const Case& c : {Case{"current state", 0, 0.0, 1}, Case{"changed by 0.001", 2, 0.001, 0},
                        Case{"changed beyond single precision", 2, 1e-9, 1}, Case{"LP Freq by 0.0005, below its single-precision step", 1, 0.0005, 1},
                        Case{"switch flipped", 15, 1.0, 0}}) {
    Record r = Current(p);
    r.SetValue(c.param, r.Value(c.param) + c.delta);
    // 7 is neither answer, so a call that leaves the result unwritten is noticed.
    uint8_t equal = 7;
    EXPECT_EQ(p.CompareChunk(kHVEQ, r.bytes.data(), &equal), 0) << c.what;
    EXPECT_EQ(equal, c.expected) << c.what;
  }
}

TEST_F(HostChunkTest, CompareRefusesOtherIdentifiersAndCallsShortRecordsDifferent)
{
  HostProcess p(kStereo);
  Record r = Current(p);
  uint8_t equal = 7;
  // The identifier must match in the record as well as in the argument; each is made wrong in
  // turn.
  r.SetID(0x45464E31u);
  EXPECT_EQ(p.CompareChunk(kHVEQ, r.bytes.data(), &equal), -7157);
  r.SetID(kHVEQ);
  EXPECT_EQ(p.CompareChunk(0x45464E31u, r.bytes.data(), &equal), -7157);
  // Any size below 184 gives "different" with a success code, even 176, which SetChunk accepts.
  for (int32_t size : {183, 176, 56, 40, 23, 4, 0, -8}) {
    r.SetSize(size);
    equal = 7;
    EXPECT_EQ(p.CompareChunk(kHVEQ, r.bytes.data(), &equal), 0) << size;
    EXPECT_EQ(equal, 0) << size;
  }
}

TEST_F(HostChunkTest, RecordShorterThanItsHeaderIsNeverReadBeyondItsEnd)
{
  HostProcess p(kStereo);
  // Exactly as many bytes as the size field says; anything beyond would be outside the allocation.
  for (int32_t size : {4, 23, 24, 55}) {
    std::vector<uint8_t> record(static_cast<size_t>(size), 0);
    std::memcpy(record.data(), &size, 4);
    // The identifier occupies bytes 20 to 23, so it fits only from size 24 on. Shorter records
    // must be answered from the size alone, before the identifier is looked at.
    if (size >= 24) std::memcpy(record.data() + 20, &kHVEQ, 4);
    uint8_t equal = 7;
    EXPECT_EQ(p.CompareChunk(kHVEQ, record.data(), &equal), 0) << size;
    EXPECT_EQ(equal, 0);
    EXPECT_EQ(p.SetChunk(kHVEQ, record.data()), -7157) << size;
  }
}
} // namespace
