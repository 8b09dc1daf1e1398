/*
 * Checks the objects the host hands to a VST3 plug-in without loading one: a byte stream, a list
 * of parameter changes and the host's name, along with the UTF-16 conversion through which that
 * name is read. The tests use the result codes and interface methods a plug-in would see. Each
 * test builds its own objects, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "tools/orvek-host/Utf16.h"
#include "tools/orvek-host/Vst3HostObjects.h"

namespace {

using namespace Steinberg;

TEST(MemoryStream, ReadsWhatWasWrittenAndSeeks)
{
  Vst3Host::MemoryStream stream;
  uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  int32 n = 0;
  EXPECT_EQ(stream.write(bytes, 6, &n), kResultOk);
  EXPECT_EQ(n, 6);
  int64 pos = -1;
  EXPECT_EQ(stream.seek(2, IBStream::kIBSeekSet, &pos), kResultOk);
  EXPECT_EQ(pos, 2);
  uint8_t got[8] = {};
  // Eight bytes are asked for but four are left after position 2. A partial read is still a
  // success, and n tells how many came.
  EXPECT_EQ(stream.read(got, 8, &n), kResultOk);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(got[0], 3);
  EXPECT_EQ(got[3], 6);
  // Nothing left: the read fails and delivers nothing.
  EXPECT_EQ(stream.read(got, 4, &n), kResultFalse);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(stream.seek(-1, IBStream::kIBSeekEnd, &pos), kResultOk);
  EXPECT_EQ(pos, 5);
  // Seven back from the end of six bytes would be position -1.
  EXPECT_EQ(stream.seek(-7, IBStream::kIBSeekEnd, &pos), kInvalidArgument);
  EXPECT_EQ(stream.seek(0, 3, &pos), kInvalidArgument);
  EXPECT_EQ(stream.read(nullptr, 4, nullptr), kInvalidArgument);
}

TEST(MemoryStream, AnswersItsInterfacesOnly)
{
  Vst3Host::MemoryStream stream;
  void* obj = nullptr;
  EXPECT_EQ(stream.queryInterface(IBStream::iid, &obj), kResultOk);
  EXPECT_EQ(obj, static_cast<IBStream*>(&stream));
  EXPECT_EQ(stream.queryInterface(FUnknown::iid, &obj), kResultOk);
  EXPECT_EQ(stream.queryInterface(Vst::IParameterChanges::iid, &obj), kNoInterface);
  // A refused query also clears the pointer, which still held the stream from the call before.
  EXPECT_EQ(obj, nullptr);
}

TEST(ParameterChanges, KeepsOneQueuePerParameterWithTheLastValue)
{
  Vst3Host::ParameterChanges changes(4);
  changes.Set(7, 0.25);
  changes.Set(3, 1.0);
  changes.Set(7, 0.75);
  ASSERT_EQ(changes.getParameterCount(), 2);
  Vst::IParamValueQueue* first = changes.getParameterData(0);
  ASSERT_NE(first, nullptr);
  // Queues keep the order in which their parameters were first set: 7 came before 3, and setting 7
  // again replaced 0.25 in place.
  EXPECT_EQ(first->getParameterId(), 7u);
  ASSERT_EQ(first->getPointCount(), 1);
  int32 offset = -1;
  Vst::ParamValue value = 0.0;
  EXPECT_EQ(first->getPoint(0, offset, value), kResultOk);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(value, 0.75);
  EXPECT_EQ(first->getPoint(1, offset, value), kResultFalse);
  EXPECT_EQ(changes.getParameterData(2), nullptr);
  EXPECT_TRUE(changes.Contains(3));
  EXPECT_FALSE(changes.Contains(4));
  changes.Clear();
  EXPECT_TRUE(changes.Empty());
  EXPECT_EQ(changes.getParameterCount(), 0);
}

TEST(ParameterChanges, FullListRefusesMore)
{
  Vst3Host::ParameterChanges changes(1);
  int32 index = -1;
  EXPECT_NE(changes.addParameterData(1, index), nullptr);
  EXPECT_EQ(changes.addParameterData(2, index), nullptr);
  // The list is full, yet parameter 1 already has a queue, so it is found again at index 0.
  EXPECT_NE(changes.addParameterData(1, index), nullptr);
  EXPECT_EQ(index, 0);
}

TEST(HostApplication, NamesItself)
{
  Vst3Host::HostApplication host;
  String128 name = {};
  EXPECT_EQ(host.getName(name), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(name, 128), "orvek-host");
}

TEST(Utf16, RoundTripsAndCuts)
{
  char16_t text[8];
  Utf8ToUtf16("Gain \xC2\xB1 \xE2\x82\xAC", text, 8);
  EXPECT_EQ(Utf16ToUtf8(text, 8), "Gain \xC2\xB1 ");  // seven units and the terminator
  char16_t wide[16];
  Utf8ToUtf16("\xF0\x9D\x84\x9E dB", wide, 16);
  // U+1D11E lies above U+FFFF and takes two units, 0xD834 and 0xDD1E. Converting back has to join
  // them into one character of four bytes.
  EXPECT_EQ(wide[0], 0xD834);
  EXPECT_EQ(Utf16ToUtf8(wide, 16), "\xF0\x9D\x84\x9E dB");
  const char16_t lone[] = {0xDC00, 'x', 0};
  // A low surrogate without its partner becomes U+FFFD, and the conversion goes on with the next
  // unit.
  EXPECT_EQ(Utf16ToUtf8(lone, 3), "\xEF\xBF\xBDx");
}

} // namespace
