/*
 * Repeats the stream's read or write from where the last call stopped, until the whole buffer is
 * moved or the stream makes no progress. ReadUpTo keeps the partial count and the failure apart,
 * and ReadExactly folds both into one strict answer. WriteAll gives up its count, so after false
 * the caller can't tell how much was written.
 */
#include "platform/vst3sdk/framework/StreamIO.h"

#include <algorithm>

namespace Steinberg::StreamIO {

ReadResult ReadUpTo(IBStream* stream, void* buffer, int32 numBytes)
{
  ReadResult result;
  if (!stream || !buffer) {
    result.failed = numBytes > 0;
    return result;
  }
  auto* bytes = static_cast<char*>(buffer);
  while (result.bytesRead < numBytes) {
    const int32 wanted = numBytes - result.bytesRead;
    int32 got = 0;
    const tresult answer = stream->read(bytes + result.bytesRead, wanted, &got);
    // Bytes delivered along with a failing answer still count, which is why this comes before the
    // check.
    result.bytesRead += std::clamp(got, 0, wanted);
    if (answer != kResultOk) {
      result.failed = true;
      break;
    }
    // An OK answer without bytes means the data has ended: the loop stops, but failed stays false.
    if (got <= 0) break;
  }
  return result;
}

bool ReadExactly(IBStream* stream, void* buffer, int32 numBytes)
{
  const ReadResult result = ReadUpTo(stream, buffer, numBytes);
  return !result.failed && result.bytesRead == numBytes;
}

bool WriteAll(IBStream* stream, const void* buffer, int32 numBytes)
{
  if (!stream || (!buffer && numBytes > 0)) return false;
  // The interface takes a mutable pointer; streams only read from it.
  auto* bytes = const_cast<char*>(static_cast<const char*>(buffer));
  int32 done = 0;
  while (done < numBytes) {
    const int32 wanted = numBytes - done;
    int32 written = 0;
    if (stream->write(bytes + done, wanted, &written) != kResultOk) return false;
    if (written <= 0) return false;
    done += std::min(written, wanted);
  }
  return true;
}

} // namespace Steinberg::StreamIO
