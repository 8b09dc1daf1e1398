/*
 * Checks that the edit controller saves and loads one fixed layout: 16 little-endian doubles, then
 * a 4-byte bypass flag. The helpers build and take apart such states byte by byte, and the tests
 * feed whole, cut, chunked and failing streams to setState and save again to see what was kept. A
 * load that ends early still applies the bytes that came, but answers kResultFalse. Running
 * counters show how often parameters were applied.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/hosts/vst3/HostStream.h"
#include "tests/vst3/VST3HostTest.h"
#include "tests/vst3/VST3TestBlocks.h"

namespace vst3test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostStream;

// The 16 defaults, in index order.
const double kDefaults[kNumCoreParams] = {20, 20000, 0, 200, 0, 1000, 2, 0, 1000, 2, 0, 8000, 0, 0, 0, 0};

// Takes the first byte as the lowest, whatever the byte order of the machine. The cast precedes
// the shift because shifts up to 56 need 64 bits. The caller makes sure that 8 bytes start at
// offset.
double ReadDouble(const std::vector<uint8_t>& bytes, size_t offset)
{
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
  double value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// The inverse of ReadDouble. It overwrites existing bytes and does not grow the vector.
void WriteDouble(std::vector<uint8_t>& bytes, size_t offset, double value)
{
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  for (int i = 0; i < 8; ++i) bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint32_t ReadInt32(const std::vector<uint8_t>& bytes, size_t offset)
{
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return v;
}

// A 132-byte state: the given plain values and bypass flag.
std::vector<uint8_t> MakeState(const double (&values)[kNumCoreParams], uint32_t flag)
{
  std::vector<uint8_t> bytes(132);
  for (int i = 0; i < kNumCoreParams; ++i) WriteDouble(bytes, 8 * static_cast<size_t>(i), values[i]);
  // The flag follows the values at 16 * 8 = 128, low byte first: 7 becomes 7, 0, 0, 0.
  for (int i = 0; i < 4; ++i) bytes[128 + static_cast<size_t>(i)] = static_cast<uint8_t>(flag >> (8 * i));
  return bytes;
}

// Values inside every range, none of them a default.
const double kEdited[kNumCoreParams] = {100, 9000, -3, 300, 4, 1500, 1, 5, 2000, 3, -6, 9000, -2, 1, 1, 1};

class VST3StateTest : public VST3ProbeTest {
protected:
  std::vector<uint8_t> GetState(vst3host::PluginInstance& instance)
  {
    HostStream stream;
    EXPECT_EQ(instance.Controller()->getState(&stream), kResultOk);
    return stream.Bytes();
  }
  // Takes the values from a saved state, without the normalized mapping in between. A state
  // shorter than 128 bytes gives an empty vector, which fails a comparison instead of being read
  // past its end.
  std::vector<double> PlainValues(vst3host::PluginInstance& instance)
  {
    const std::vector<uint8_t> state = GetState(instance);
    std::vector<double> values;
    for (int i = 0; i < kNumCoreParams && state.size() >= 128; ++i) values.push_back(ReadDouble(state, 8 * i));
    return values;
  }
  // Callers take the total just before the load, because preparing the case may already have
  // applied parameters.
  void ExpectAllAppliedOnce(int fromTotal)
  {
    EXPECT_EQ(AppliedTotal() - fromTotal, kNumCoreParams);
  }
};

TEST_F(VST3StateTest, StateIsTheParameterBlockAndTheBypassFlag)
{
  auto instance = CreateInitialized();
  const std::vector<uint8_t> state = GetState(*instance);
  ASSERT_EQ(state.size(), 132u);
  for (int i = 0; i < kNumCoreParams; ++i) EXPECT_EQ(ReadDouble(state, 8 * i), kDefaults[i]) << i;
  EXPECT_EQ(ReadInt32(state, 128), 0u);
}

TEST_F(VST3StateTest, RoundTripRestoresValuesAndBypassAndAppliesEachParameterOnce)
{
  auto source = CreateInitialized();
  HostStream load(MakeState(kEdited, 1));
  ASSERT_EQ(source->Controller()->setState(&load), kResultOk);
  const std::vector<uint8_t> saved = GetState(*source);
  ASSERT_EQ(saved.size(), 132u);

  auto target = CreateInitialized();
  HostStream stream(saved);
  ASSERT_EQ(target->Controller()->setState(&stream), kResultOk);
  // The total is 16 and not 32, so the source's own load must not count here. The next check rules
  // out one parameter applied twice and another missed.
  EXPECT_EQ(AppliedTotal(), kNumCoreParams);
  for (int i = 0; i < kNumCoreParams; ++i) EXPECT_EQ(Counters().applied[i], 1) << i;
  EXPECT_EQ(GetState(*target), saved);
  EXPECT_DOUBLE_EQ(target->Controller()->getParamNormalized(kBypassId), 1.0);
  EXPECT_EQ(std::vector<double>(std::begin(kEdited), std::end(kEdited)), PlainValues(*target));
}

TEST_F(VST3StateTest, AnyNonZeroFlagMeansBypassed)
{
  auto instance = CreateInitialized();
  HostStream stream(MakeState(kDefaults, 7));
  ASSERT_EQ(instance->Controller()->setState(&stream), kResultOk);
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(kBypassId), 1.0);
  // Saving writes 1 for the 7 that was loaded, so only on or off survives a round trip.
  EXPECT_EQ(ReadInt32(GetState(*instance), 128), 1u);
}

TEST_F(VST3StateTest, MissingFlagFailsButKeepsTheLoadedValuesAndTheBypass)
{
  struct Case {
    const char* name;
    bool failAtFlag;
  } const cases[] = {{"stream ends after the block", false}, {"flag read fails", true}};
  for (const Case& c : cases) {
    auto instance = CreateInitialized();
    // Bypass is off by default. Switched on first, a flag wrongly taken as 0 can be told from one
    // left alone.
    ASSERT_EQ(SetThroughProcess(*instance, kBypassId, 1.0), kResultOk);
    std::vector<uint8_t> bytes = MakeState(kEdited, 0);
    bytes.resize(128);
    HostStream stream(bytes);
    if (c.failAtFlag) stream.FailReadsFrom(128);
    const int before = AppliedTotal();
    EXPECT_EQ(instance->Controller()->setState(&stream), kResultFalse) << c.name;
    ExpectAllAppliedOnce(before);
    EXPECT_EQ(std::vector<double>(std::begin(kEdited), std::end(kEdited)), PlainValues(*instance)) << c.name;
    EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(kBypassId), 1.0) << c.name;
  }
}

TEST_F(VST3StateTest, ShortReadsDeliverTheWholeState)
{
  auto instance = CreateInitialized();
  HostStream stream(MakeState(kEdited, 1));
  // The state now takes at least 44 reads, and the 8-byte values are split between them, so the
  // loader has to keep asking.
  stream.SetMaxReadChunk(3);
  ASSERT_EQ(instance->Controller()->setState(&stream), kResultOk);
  EXPECT_EQ(std::vector<double>(std::begin(kEdited), std::end(kEdited)), PlainValues(*instance));
  EXPECT_DOUBLE_EQ(instance->Controller()->getParamNormalized(kBypassId), 1.0);
}

// Bytes the stream does not deliver keep the current block's bytes, also inside one value.
TEST_F(VST3StateTest, BytesThatDoNotArriveKeepTheCurrentBlock)
{
  const std::vector<uint8_t> incoming = MakeState(kEdited, 1);
  // 40 bytes are five whole values, 46 end inside the sixth, and 127 lack only the last byte of
  // the block.
  for (size_t delivered : {size_t{0}, size_t{1}, size_t{40}, size_t{46}, size_t{127}}) {
    auto instance = CreateInitialized();
    const std::vector<uint8_t> current = GetState(*instance);
    std::vector<uint8_t> expected = current;
    // The mix can be a number found in neither state. With 46 bytes, parameter 5 gets the low six
    // bytes of 1500 over those of 1000 and becomes 1006.
    std::copy_n(incoming.begin(), delivered, expected.begin());

    HostStream stream(std::vector<uint8_t>(incoming.begin(), incoming.begin() + static_cast<long>(delivered)));
    const int before = AppliedTotal();
    EXPECT_EQ(instance->Controller()->setState(&stream), kResultFalse) << delivered;
    ExpectAllAppliedOnce(before);
    const std::vector<double> values = PlainValues(*instance);
    for (int i = 0; i < kNumCoreParams; ++i) {
      const auto id = static_cast<ParamID>(i);
      const double lo = instance->Controller()->normalizedParamToPlain(id, 0.0);
      const double hi = instance->Controller()->normalizedParamToPlain(id, 1.0);
      const double raw = ReadDouble(expected, 8 * static_cast<size_t>(i));
      // A value that is not a number leaves the parameter as it was.
      const double want = raw != raw ? ReadDouble(current, 8 * static_cast<size_t>(i)) : std::clamp(raw, lo, hi);
      EXPECT_EQ(values[static_cast<size_t>(i)], want) << delivered << " bytes, parameter " << i;
    }
  }
}

TEST_F(VST3StateTest, FailingReadsApplyNothingNew)
{
  auto instance = CreateInitialized();
  const std::vector<uint8_t> before = GetState(*instance);
  HostStream stream(MakeState(kEdited, 1));
  stream.FailReadsFrom(0);
  EXPECT_EQ(instance->Controller()->setState(&stream), kResultFalse);
  EXPECT_EQ(GetState(*instance), before);
}

TEST_F(VST3StateTest, StreamThatDoesNotTakeTheStateFails)
{
  auto instance = CreateInitialized();
  // The write fails at the start, after eight values, and halfway through the flag.
  for (int64_t failFrom : {0, 64, 130}) {
    HostStream stream;
    stream.FailWritesFrom(failFrom);
    EXPECT_EQ(instance->Controller()->getState(&stream), kResultFalse) << failFrom;
  }
}

TEST_F(VST3StateTest, NullStreams)
{
  auto instance = CreateInitialized();
  // A null stream is answered differently from one that fails, which gives kResultFalse.
  EXPECT_EQ(instance->Controller()->getState(nullptr), kInvalidArgument);
  EXPECT_EQ(instance->Controller()->setState(nullptr), kInvalidArgument);
}

} // namespace
} // namespace vst3test
