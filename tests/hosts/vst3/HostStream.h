#pragma once
// The test host's memory stream, with the faults real streams show: reads that deliver
// fewer bytes than asked, reads and writes that fail from some position on. A read always
// scribbles over the part of the caller's buffer it does not deliver, so a reader that
// uses bytes it was not given is caught.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/vst3sdk/interfaces/IBStream.h"
#include "tests/hosts/vst3/HostObject.h"

namespace vst3host {

class HostStream : public HostObject<Steinberg::IBStream> {
public:
  static constexpr uint8_t kScribble = 0xA5;
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  HostStream() = default;
  explicit HostStream(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

  // Each read delivers at most n bytes and still answers kResultOk.
  void SetMaxReadChunk(int32_t n) { mMaxReadChunk = n; }
  // A read starting at or after pos answers kResultFalse and delivers nothing.
  void FailReadsFrom(int64_t pos) { mFailReadsFrom = pos; }
  // A write that would reach pos answers kResultFalse and takes nothing.
  void FailWritesFrom(int64_t pos) { mFailWritesFrom = pos; }

  const std::vector<uint8_t>& Bytes() const { return mBytes; }
  int64_t Position() const { return mPos; }
  int ReadCalls() const { return mReadCalls; }

  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                      Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

private:
  std::vector<uint8_t> mBytes;
  int64_t mPos = 0;
  int32_t mMaxReadChunk = std::numeric_limits<int32_t>::max();
  int64_t mFailReadsFrom = kNever;
  int64_t mFailWritesFrom = kNever;
  int mReadCalls = 0;
};

} // namespace vst3host
