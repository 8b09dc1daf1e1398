#pragma once
// Whole-buffer reads and writes on a host stream, which may deliver or take fewer bytes
// per call than asked.

#include "platform/vst3sdk/interfaces/IBStream.h"

namespace Steinberg::StreamIO {

struct ReadResult {
  // Bytes the stream reported as read, never more than asked for.
  int32 bytesRead = 0;
  // Some read answered anything but kResultOk.
  bool failed = false;
};

// Reads until numBytes arrived, a read fails, or a read delivers nothing.
ReadResult ReadUpTo(IBStream* stream, void* buffer, int32 numBytes);
// True when every byte was taken by reads that answered kResultOk.
bool ReadExactly(IBStream* stream, void* buffer, int32 numBytes);
// True when every byte was taken by writes that answered kResultOk.
bool WriteAll(IBStream* stream, const void* buffer, int32 numBytes);

} // namespace Steinberg::StreamIO
