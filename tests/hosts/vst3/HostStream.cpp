/*
 * Implements a seekable byte stream over a vector with one position shared by reads and writes.
 * Failure thresholds and the read limit are checked against that position on each call, and a
 * refused call leaves it unmoved.
 */
#include "tests/hosts/vst3/HostStream.h"

#include <algorithm>
#include <cstring>

namespace vst3host {

using namespace Steinberg;

tresult PLUGIN_API HostStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  ++mReadCalls;
  if (numBytesRead) *numBytesRead = 0;
  if (!buffer || numBytes < 0) return kInvalidArgument;
  auto* dst = static_cast<uint8_t*>(buffer);
  // Done before the failure check, so a refused read also leaves the pattern. With 10 bytes
  // stored, reading 4 at position 8 delivers 2 and leaves 2 scribbled.
  std::memset(dst, kScribble, static_cast<size_t>(numBytes));
  if (mPos >= mFailReadsFrom) return kResultFalse;
  const int64_t available = std::max<int64_t>(static_cast<int64_t>(mBytes.size()) - mPos, 0);
  const auto n = static_cast<int32>(std::min<int64_t>({numBytes, mMaxReadChunk, available}));
  if (n > 0) std::memcpy(dst, mBytes.data() + mPos, static_cast<size_t>(n));
  mPos += n;
  if (numBytesRead) *numBytesRead = n;
  return kResultOk;
}

tresult PLUGIN_API HostStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  if (numBytesWritten) *numBytesWritten = 0;
  if (!buffer || numBytes < 0) return kInvalidArgument;
  // With the limit at 8 and position 6, 2 bytes fit; 3 are refused whole.
  if (mPos + numBytes > mFailWritesFrom) return kResultFalse;
  const auto end = static_cast<size_t>(mPos + numBytes);
  if (end > mBytes.size()) mBytes.resize(end);
  std::memcpy(mBytes.data() + mPos, buffer, static_cast<size_t>(numBytes));
  mPos += numBytes;
  if (numBytesWritten) *numBytesWritten = numBytes;
  return kResultOk;
}

tresult PLUGIN_API HostStream::seek(int64 pos, int32 mode, int64* result)
{
  int64_t target = pos;
  if (mode == kIBSeekCur) target += mPos;
  else if (mode == kIBSeekEnd) target += static_cast<int64_t>(mBytes.size());
  else if (mode != kIBSeekSet) return kInvalidArgument;
  // Positions past the end are accepted: a read there delivers 0 bytes, and a write zero-fills the
  // gap.
  if (target < 0) return kResultFalse;
  mPos = target;
  if (result) *result = mPos;
  return kResultOk;
}

tresult PLUGIN_API HostStream::tell(int64* pos)
{
  if (!pos) return kInvalidArgument;
  *pos = mPos;
  return kResultOk;
}

} // namespace vst3host
