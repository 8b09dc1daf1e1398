// The instance's one state chunk: its identifier, size, content, loading and comparison.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/aaxsdk/AAX_Chunk.h"
#include "tests/aax/AAXTestSupport.h"

using aaxhost::AAXHostInstance;
using aaxhost::HostRequest;
using aaxtest::kChunkID;

namespace {
// The sixteen parameter values of a fresh instance in block order: position i belongs to the
// parameter with id i + 1.
const std::vector<double> kDefaults = {20, 20000, 0, 200, 0, 1000, 2, 0, 1000, 2, 0, 8000, 0, 0, 0, 0};
// An identifier the effect doesn't own, for the refusal cases.
constexpr AAX_CTypeID kOtherID = AAX_FourCharCode("HVEX");

// Gives each test a freshly registered effect and its own stereo instance, so stored values and
// change counts start anew.
class AAXChunks : public ::testing::Test {
protected:
  void SetUp() override
  {
    registration = aaxtest::Register();
    ASSERT_NE(registration.Effect(), nullptr);
    instance = std::make_unique<AAXHostInstance>(*registration.Effect(), registration.Stereo());
    ASSERT_TRUE(instance->Valid());
  }
  AAX_IEffectParameters& Effect() { return *instance->Effect(); }
  const AAX_SPlugInChunk* Header(const std::vector<unsigned char>& record)
  {
    return reinterpret_cast<const AAX_SPlugInChunk*>(record.data());
  }

  aaxtest::Registration registration;
  // Declared after registration and therefore destroyed before it, as the instance was built from
  // the registered effect.
  std::unique_ptr<AAXHostInstance> instance;
};
} // namespace

TEST_F(AAXChunks, OneChunkAtIndexZero)
{
  int32_t count = 0;
  ASSERT_EQ(Effect().GetNumberOfChunks(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 1);
  // Starts at a value that is neither result, so the call has to write it.
  AAX_CTypeID id = 1;
  EXPECT_EQ(Effect().GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
  EXPECT_EQ(id, kChunkID);
  for (const int32_t index : {1, -1, 7}) {
    id = 1;
    // An index out of range, negative ones included, gives this error and also resets the
    // identifier to 0.
    EXPECT_EQ(Effect().GetChunkIDFromIndex(index, &id), -20006) << index;
    EXPECT_EQ(id, 0u) << index;
  }
}

TEST_F(AAXChunks, SizeIsTheParameterBlock)
{
  uint32_t size = 1;
  EXPECT_EQ(Effect().GetChunkSize(kChunkID, &size), AAX_SUCCESS);
  // Sixteen doubles of 8 bytes; the header is not part of this size.
  EXPECT_EQ(size, 128u);
  size = 1;
  EXPECT_EQ(Effect().GetChunkSize(kOtherID, &size), -20007);
  EXPECT_EQ(size, 0u);
}

TEST_F(AAXChunks, GetWritesTheSizeAndTheBlockAfterTheHeaderOnly)
{
  // The filler makes untouched bytes recognisable after the call.
  std::vector<unsigned char> record(kAAXChunkHeaderSize + 128, 0xEE);
  auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
  ASSERT_EQ(Effect().GetChunk(kChunkID, chunk), AAX_SUCCESS);
  EXPECT_EQ(chunk->fSize, 128);
  const std::vector<unsigned char> data(record.begin() + kAAXChunkHeaderSize, record.end());
  EXPECT_EQ(data, aaxtest::ParamBlock(kDefaults));
  // The size field takes the first four bytes, and the rest of the header must still hold the
  // filler.
  for (size_t i = sizeof(int32_t); i < kAAXChunkHeaderSize; ++i) EXPECT_EQ(record[i], 0xEE) << "header byte " << i;

  EXPECT_EQ(Effect().GetChunk(kOtherID, chunk), -20007);
  EXPECT_EQ(Effect().GetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST_F(AAXChunks, SetAppliesTheBlockPushesEveryValueThenCountsOneChange)
{
  // The host only records the requests. Answers would store the values again and add to the change
  // count.
  instance->SetAnswerSetRequests(false);
  std::vector<double> values = kDefaults;
  values[2] = 6.0;       // LF Gain
  values[1] = 30000.0;   // LP Freq, above its range
  values[15] = 1.0;      // face
  const int32_t changes = instance->Changes();
  ASSERT_EQ(instance->SetChunk(kChunkID, AAXHostInstance::MakeChunk(kChunkID, aaxtest::ParamBlock(values))),
            AAX_SUCCESS);
  EXPECT_EQ(instance->Changes(), changes + 1);

  const std::vector<double> stored = aaxtest::BlockValues(instance->GetChunk(kChunkID));
  std::vector<double> expected = values;
  // The block's 30000 is limited to the top of the range when it is stored.
  expected[1] = 20000.0;
  EXPECT_EQ(stored, expected);

  // One request per parameter, in block order, including those whose value didn't change.
  ASSERT_EQ(instance->Requests().size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const HostRequest& request = instance->Requests()[static_cast<size_t>(i)];
    EXPECT_EQ(request.kind, HostRequest::kSet);
    EXPECT_EQ(request.id, std::to_string(i + 1));
  }
  // The range of LF Gain is -12 to 12, so 6 becomes (6 + 12) / 24 = 0.75.
  EXPECT_DOUBLE_EQ(instance->Requests()[2].value, 0.75);
  // The pushed value comes from the limited 20000, not from the 30000 in the block.
  EXPECT_DOUBLE_EQ(instance->Requests()[1].value, 1.0);
  EXPECT_DOUBLE_EQ(instance->Requests()[15].value, 1.0);
  // The host has not answered yet: its parameters still show the old values.
  EXPECT_EQ(instance->ParamValueString("3"), "0.00%");
}

TEST_F(AAXChunks, HostAnsweringThePushesUpdatesItsParameters)
{
  std::vector<double> values = kDefaults;
  // Position 12 is the parameter with id 13, read back below.
  values[12] = -6.0;
  const int32_t changes = instance->Changes();
  ASSERT_EQ(instance->SetChunk(kChunkID, AAXHostInstance::MakeChunk(kChunkID, aaxtest::ParamBlock(values))),
            AAX_SUCCESS);
  // Sixteen answering updates and the load itself.
  EXPECT_EQ(instance->Changes(), changes + 17);
  EXPECT_EQ(instance->ParamValueString("13"), "-6.00%");
  // The answers store each value again from its normalised form.
  const std::vector<double> stored = aaxtest::BlockValues(instance->GetChunk(kChunkID));
  ASSERT_EQ(stored.size(), values.size());
  // The trip through the normalised form can lose the last digits, so the tolerance grows with the
  // value: about 2e-5 at 20000.
  for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(stored[i], values[i], 1e-9 * (1.0 + std::abs(values[i]))) << i;
}

TEST_F(AAXChunks, SetRefusesOtherIdentifiers)
{
  const int32_t changes = instance->Changes();
  // Ones differ from the defaults, so a block applied by mistake would show in the stored values.
  const auto record = AAXHostInstance::MakeChunk(kOtherID, aaxtest::ParamBlock(std::vector<double>(16, 1.0)));
  EXPECT_EQ(instance->SetChunk(kOtherID, record), -20007);
  EXPECT_EQ(instance->Changes(), changes);
  EXPECT_TRUE(instance->Requests().empty());
  EXPECT_EQ(aaxtest::BlockValues(instance->GetChunk(kChunkID)), kDefaults);
}

TEST_F(AAXChunks, ShortBlockAppliesAsFarAsItGoes)
{
  // Unanswered, so the stored values are exactly what the block gave.
  instance->SetAnswerSetRequests(false);
  // Stores 0.75 * 24 - 12 = 6, away from the default of 0, so keeping the value can be told apart
  // from resetting it.
  ASSERT_EQ(instance->Update("3", 0.75), AAX_SUCCESS);
  const auto record = AAXHostInstance::MakeChunk(kChunkID, aaxtest::ParamBlock({100.0}));
  EXPECT_EQ(instance->SetChunk(kChunkID, record), AAX_SUCCESS);
  std::vector<double> expected = kDefaults;
  expected[0] = 100.0;
  expected[1] = 500.0;  // the first missing value reads as 0, limited to the range
  expected[2] = 6.0;    // later ones keep their values
  EXPECT_EQ(aaxtest::BlockValues(instance->GetChunk(kChunkID)), expected);

  auto negative = AAXHostInstance::MakeChunk(kChunkID, {});
  // A negative size counts as no data. The first value was 100 until now, so reading 20 shows that
  // it was taken as 0 and raised to its minimum.
  reinterpret_cast<AAX_SPlugInChunk*>(negative.data())->fSize = -40;
  EXPECT_EQ(instance->SetChunk(kChunkID, negative), AAX_SUCCESS);
  EXPECT_EQ(aaxtest::BlockValues(instance->GetChunk(kChunkID))[0], 20.0);
}

TEST_F(AAXChunks, CompareWithTheOwnChunkIsEqualUntilAValueMoves)
{
  const std::vector<unsigned char> saved = instance->GetChunk(kChunkID);
  // The -1 can't be mistaken for success, so the check below proves that the result was written.
  AAX_Result result = -1;
  EXPECT_TRUE(instance->CompareChunk(saved, &result));
  EXPECT_EQ(result, AAX_SUCCESS);

  // "LF Gain" from 0 to 0.001.
  ASSERT_EQ(instance->Update("3", (0.001 + 12.0) / 24.0), AAX_SUCCESS);
  // A difference is an answer, not an error: the result code stays AAX_SUCCESS while the chunks
  // count as unequal.
  EXPECT_FALSE(instance->CompareChunk(saved, &result));
  EXPECT_EQ(result, AAX_SUCCESS);
}

TEST_F(AAXChunks, CompareCountsValuesEqualAsThirtyTwoBitFloats)
{
  std::vector<double> values = kDefaults;
  // Near 20000, 32-bit floats lie about 0.002 apart, so an offset of 0.0005 rounds back to 20000.
  values[1] = 20000.0005;
  EXPECT_TRUE(instance->CompareChunk(AAXHostInstance::MakeChunk(kChunkID, aaxtest::ParamBlock(values))));
  // A whole step of 1 survives the rounding and must be noticed.
  values[1] = 19999.0;
  EXPECT_FALSE(instance->CompareChunk(AAXHostInstance::MakeChunk(kChunkID, aaxtest::ParamBlock(values))));
}

TEST_F(AAXChunks, CompareWithAnotherIdentifierIsEqual)
{
  // The values differ from the instance's own, so the equal answer can only come from the foreign
  // identifier.
  const auto record = AAXHostInstance::MakeChunk(kOtherID, aaxtest::ParamBlock(std::vector<double>(16, 1.0)));
  AAX_Result result = -1;
  EXPECT_TRUE(instance->CompareChunk(record, &result));
  EXPECT_EQ(result, AAX_SUCCESS);
}

TEST_F(AAXChunks, CompareWithFewerValuesReadsOnlyTheDataAndIsNotEqual)
{
  const std::vector<unsigned char> block = aaxtest::ParamBlock(kDefaults);
  // Each record holds exactly its data, so a read past it is caught.
  for (const size_t size : {size_t{0}, size_t{7}, size_t{8}, size_t{120}, size_t{127}}) {
    const auto record =
      AAXHostInstance::MakeChunk(kChunkID, std::vector<unsigned char>(block.begin(), block.begin() + static_cast<long>(size)));
    AAX_Result result = -1;
    // The values that are present match the instance, so only the missing ones make the comparison
    // unequal.
    EXPECT_FALSE(instance->CompareChunk(record, &result)) << size;
    EXPECT_EQ(result, AAX_SUCCESS);
  }
  auto negative = AAXHostInstance::MakeChunk(kChunkID, {});
  // Taken as unsigned, -8 would be a huge length; it has to be handled as too little data instead.
  reinterpret_cast<AAX_SPlugInChunk*>(negative.data())->fSize = -8;
  EXPECT_FALSE(instance->CompareChunk(negative));
}
