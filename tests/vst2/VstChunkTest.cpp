// Program and bank chunks through effGetChunk and effSetChunk.

#include <gtest/gtest.h>

#include <string>

#include "platform/vst2sdk/VstOpcodes.h"
#include "tests/vst2/VstTestSupport.h"

using namespace VstTest;

namespace {
// The index argument of effGetChunk and effSetChunk: 0 stands for the bank, 1 for the program
// alone.
constexpr int32_t kBank = 0;
constexpr int32_t kProgram = 1;

// Gives an opened instance. The check is an EXPECT because the ASSERT macros return without a
// value and so do not compile in a function that returns one.
VstHostedEffect NewEffect()
{
  VstPluginModule& module = VstPluginModule::Deliverable();
  EXPECT_TRUE(module.IsLoaded()) << module.Error();
  return module.CreateOpen();
}

// One value per parameter, in index order and within its range, so that a chunk made from them
// reads back unchanged.
std::vector<double> SomeValues()
{
  return {100, 5000, 3.5, 80, -2, 700, 1.5, 4, 2000, 0.5, -6, 12000, -3, 0, 1, 1};
}

// The magic, then the version 0x00010000 with its low byte first. A failed ASSERT leaves this
// helper but not the calling test.
void ExpectHeader(const std::vector<uint8_t>& chunk)
{
  ASSERT_GE(chunk.size(), 8u);
  const std::vector<uint8_t> expected = {0x74, 0x66, 0x66, 0x70, 0x00, 0x00, 0x01, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 8), expected);
}

// A bank of one entry: name, state flag and, with the flag, a block.
std::vector<uint8_t> BankWithEntry(int32_t nameLength, const std::string& nameBytes, bool withState,
                                   const std::vector<double>& values)
{
  std::vector<uint8_t> bank = Header(kChunkMagic, kChunkVersion);
  // The length is written as given and need not match nameBytes. A negative one keeps its bit
  // pattern: -5 is stored as 0xFFFFFFFB.
  AppendUInt32(bank, static_cast<uint32_t>(nameLength));
  bank.insert(bank.end(), nameBytes.begin(), nameBytes.end());
  bank.push_back(withState ? 1 : 0);
  if (withState) AppendBlock(bank, values);
  return bank;
}
} // namespace

TEST(VstChunks, ProgramAndBankOfAFreshInstance)
{
  VstHostedEffect effect = NewEffect();
  const std::vector<uint8_t> program = effect.GetChunk(kProgram);
  const std::vector<uint8_t> bank = effect.GetChunk(kBank);
  // 8 header bytes and 16 doubles make 136. The bank puts 4 bytes of name length, a name of 1 byte
  // and 1 flag byte in between, hence 142.
  ASSERT_EQ(program.size(), 136u);
  ASSERT_EQ(bank.size(), 142u);
  ExpectHeader(program);
  ExpectHeader(bank);

  for (int i = 0; i < kNumParams; ++i) EXPECT_EQ(ReadDouble(program, 8 + 8 * i), DefaultValues()[i]) << i;
  // The bank's one entry: name length 1, "-", the state flag, the block of the defaults.
  const std::vector<uint8_t> entryHead = {1, 0, 0, 0, '-', 1};
  EXPECT_EQ(std::vector<uint8_t>(bank.begin() + 8, bank.begin() + 14), entryHead);
  EXPECT_EQ(std::vector<uint8_t>(bank.begin() + 14, bank.end()), std::vector<uint8_t>(program.begin() + 8, program.end()));
}

TEST(VstChunks, ProgramChunkFollowsTheValues)
{
  VstHostedEffect effect = NewEffect();
  effect.SetParameter(12, 1.0f);
  const std::vector<uint8_t> program = effect.GetChunk(kProgram);
  ASSERT_EQ(program.size(), 136u);
  // Parameter 12 runs up to 12, and the chunk holds that plain value, not the normalised 1.0.
  EXPECT_EQ(ReadDouble(program, 8 + 8 * 12), 12.0);
}

TEST(VstChunks, ProgramWithoutMagicIsABareBlock)
{
  VstHostedEffect effect = NewEffect();
  // 128 bytes with nothing in front: without the magic the values are read from byte 0.
  std::vector<uint8_t> block;
  AppendBlock(block, SomeValues());
  EXPECT_EQ(effect.SetChunk(kProgram, block), 1);
  EXPECT_EQ(StoredValues(effect), SomeValues());
  EXPECT_EQ(effect.DispatchText(effGetProgramName), "-");
}

TEST(VstChunks, ProgramWithHeaderIsReadFromByteEight)
{
  VstHostedEffect effect = NewEffect();
  std::vector<uint8_t> program = Header(kChunkMagic, kChunkVersion);
  AppendBlock(program, SomeValues());
  EXPECT_EQ(effect.SetChunk(kProgram, program), 1);
  EXPECT_EQ(StoredValues(effect), SomeValues());
}

TEST(VstChunks, BankOfAnOlderVersionIsReadAsAProgram)
{
  VstHostedEffect effect = NewEffect();
  // One below the version 0x00010000. Such a bank has no entry head, so the block is expected
  // right after the header and the name stays "-".
  std::vector<uint8_t> bank = Header(kChunkMagic, 0x0000FFFF);
  AppendBlock(bank, SomeValues());
  EXPECT_EQ(effect.SetChunk(kBank, bank), 1);
  EXPECT_EQ(StoredValues(effect), SomeValues());
  EXPECT_EQ(effect.DispatchText(effGetProgramName), "-");
}

TEST(VstChunks, ChunkOfOnlyTheMagicChangesNothing)
{
  for (int32_t kind : {kBank, kProgram}) {
    VstHostedEffect effect = NewEffect();
    effect.SetParameter(3, 0.8f);
    const std::vector<double> before = StoredValues(effect);
    EXPECT_EQ(effect.SetChunk(kind, {0x74, 0x66, 0x66, 0x70}), 0) << kind;
    EXPECT_EQ(StoredValues(effect), before) << kind;
  }
}

TEST(VstChunks, ShortProgramKeepsWhatItRead)
{
  // Header and one value: the first parameter is read, the second gets 0 limited to its
  // range (500 Hz), the rest stay; the call fails.
  VstHostedEffect effect = NewEffect();
  std::vector<uint8_t> program = Header(kChunkMagic, kChunkVersion);
  AppendDouble(program, 300.0);
  // Failing does not roll back: what was read before the data ran out stays in place.
  EXPECT_EQ(effect.SetChunk(kProgram, program), 0);
  std::vector<double> expected = DefaultValues();
  expected[0] = 300.0;
  expected[1] = 500.0;
  EXPECT_EQ(StoredValues(effect), expected);
}

TEST(VstChunks, BankMovesBetweenInstances)
{
  VstHostedEffect source = NewEffect();
  ShapeTheSound(source);
  char name[] = "Moved";
  source.Dispatch(effSetProgramName, 0, 0, name);
  const std::vector<uint8_t> bank = source.GetChunk(kBank);
  // Header, name length, the five letters of "Moved", the flag and 16 doubles: 146 bytes.
  ASSERT_EQ(bank.size(), 8u + 4 + 5 + 1 + 128);

  VstHostedEffect target = NewEffect();
  EXPECT_EQ(target.SetChunk(kBank, bank), 1);
  EXPECT_EQ(StoredValues(target), StoredValues(source));
  EXPECT_EQ(target.DispatchText(effGetProgramName), "Moved");
  for (int i = 0; i < kNumParams; ++i) EXPECT_EQ(target.GetParameter(i), source.GetParameter(i)) << i;
}

TEST(VstChunks, HostMayHandBackOurOwnBytes)
{
  VstHostedEffect effect = NewEffect();
  ShapeTheSound(effect);
  const std::vector<double> before = StoredValues(effect);
  for (int32_t kind : {kBank, kProgram}) {
    // GetChunk would return a copy, so the test dispatches for itself. data then points at the
    // plug-in's own buffer, which effSetChunk has to read before anything overwrites it.
    void* data = nullptr;
    const intptr_t size = effect.Dispatch(effGetChunk, kind, 0, &data);
    ASSERT_GT(size, 0);
    EXPECT_EQ(effect.Dispatch(effSetChunk, kind, size, data), 1) << kind;
    EXPECT_EQ(StoredValues(effect), before) << kind;
  }
}

TEST(VstChunks, MissingPointerOrNegativeSizeFails)
{
  VstHostedEffect effect = NewEffect();
  ShapeTheSound(effect);
  const std::vector<double> before = StoredValues(effect);
  std::vector<uint8_t> program = Header(kChunkMagic, kChunkVersion);
  AppendBlock(program, SomeValues());
  struct Case {
    int32_t kind;
    intptr_t size;
    // 136 is the right size for program, so the first two cases lack nothing but the pointer; the
    // last two have the data and a negative size.
    bool withData;
  } cases[] = {{kProgram, 136, false}, {kBank, 136, false}, {kProgram, -1, true}, {kBank, -136, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(effect.Dispatch(effSetChunk, c.kind, c.size, c.withData ? program.data() : nullptr), 0)
        << c.kind << " " << c.size;
    EXPECT_EQ(StoredValues(effect), before);
  }
  EXPECT_EQ(effect.Dispatch(effGetChunk, kBank, 0, nullptr), 0);
  EXPECT_EQ(effect.Dispatch(effGetChunk, kProgram, 0, nullptr), 0);
}

TEST(VstChunks, BankEntryWithUnusableNameLengthKeepsTheName)
{
  struct Case {
    int32_t nameLength;
    std::string nameBytes;
    intptr_t result;
    bool valuesApplied;
  } cases[] = {
      {0, "", 1, true},         // no name: the slot keeps "-"
      {-5, "", 1, true},        // negative: the same
      {1000, "xy", 0, false},   // runs past the chunk: name kept, reading stops
      {INT32_MAX, "", 0, false},
  };
  for (const Case& c : cases) {
    VstHostedEffect effect = NewEffect();
    const std::vector<uint8_t> bank = BankWithEntry(c.nameLength, c.nameBytes, true, SomeValues());
    EXPECT_EQ(effect.SetChunk(kBank, bank), c.result) << c.nameLength;
    EXPECT_EQ(effect.DispatchText(effGetProgramName), "-") << c.nameLength;
    // A length past the end stops the reading before the block, so the defaults remain. With 0 or
    // -5 no name bytes are expected and the flag follows the length directly.
    EXPECT_EQ(StoredValues(effect), c.valuesApplied ? SomeValues() : DefaultValues()) << c.nameLength;
  }
}

TEST(VstChunks, BankEntryWithoutStateFlagFails)
{
  VstHostedEffect effect = NewEffect();
  std::vector<uint8_t> bank = Header(kChunkMagic, kChunkVersion);
  AppendUInt32(bank, 3);
  bank.insert(bank.end(), {'a', 'b', 'c'});
  // The data ends after the name, where the flag would follow. The call fails, but the name has
  // already been taken.
  EXPECT_EQ(effect.SetChunk(kBank, bank), 0);
  EXPECT_EQ(effect.DispatchText(effGetProgramName), "abc");
}
