/*
 * Checks that a plug-in state survives encoding and decoding, that its byte layout is fixed, and
 * that broken input raises HostError. The tests start from the same Sample, and the damaged cases
 * change single bytes at offsets that follow from the layout test.
 */
#include <gtest/gtest.h>

#include "tools/orvek-host/HostError.h"
#include "tools/orvek-host/StateFile.h"

namespace {

PluginState Sample()
{
  PluginState state;
  state.kind = PluginState::Kind::kVst3;
  state.sections = {{}, {1, 2, 3, 250}};
  return state;
}

TEST(StateFile, RoundTripsEveryKind)
{
  for (PluginState::Kind kind :
       {PluginState::Kind::kVst3, PluginState::Kind::kVst2Chunk, PluginState::Kind::kVst2Parameters}) {
    PluginState state = Sample();
    state.kind = kind;
    const PluginState back = DecodeStateFile(EncodeStateFile(state), "test");
    EXPECT_EQ(back.kind, kind);
    EXPECT_EQ(back.sections, state.sections);
  }
}

TEST(StateFile, LayoutIsTheDocumentedOne)
{
  const std::vector<uint8_t> bytes = EncodeStateFile(Sample());
  const std::vector<uint8_t> expected = {'O', 'V', 'K', 'S', 'T', 'A', 'T', 'E', 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
                                         0,   0,   0,   0,   4,   0,   0,   0,   1, 2, 3, 250};
  EXPECT_EQ(bytes, expected);
}

TEST(StateFile, RefusesDamagedFiles)
{
  const std::vector<uint8_t> good = EncodeStateFile(Sample());
  std::vector<std::vector<uint8_t>> bad;
  bad.push_back({});
  bad.push_back({'O', 'V', 'K'});
  // Cuts of 1 to 31 bytes leave each shorter beginning of the 32-byte file except the empty one,
  // which is added above.
  for (size_t cut = 1; cut < good.size(); ++cut) bad.emplace_back(good.begin(), good.end() - static_cast<long>(cut));
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  bad.push_back(trailing);
  std::vector<uint8_t> version = good;
  version[8] = 2;
  bad.push_back(version);
  std::vector<uint8_t> kind = good;
  kind[12] = 9;
  bad.push_back(kind);
  std::vector<uint8_t> hugeSection = good;
  // Byte 27 is the top byte of the second section's little-endian length, which turns from 4 into
  // 0x7F000004, far more than the 4 bytes that follow.
  hugeSection[27] = 0x7F;
  bad.push_back(hugeSection);
  std::vector<uint8_t> manySections = good;
  // Byte 16 is the low byte of the section count: 200 are announced and two are there.
  manySections[16] = 200;
  bad.push_back(manySections);
  for (const std::vector<uint8_t>& bytes : bad) EXPECT_THROW(DecodeStateFile(bytes, "bad"), HostError) << bytes.size();
}

} // namespace
