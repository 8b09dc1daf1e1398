/*
 * Implements what a VST3 plug-in calls on its host: a name, a taker of edit gestures, a byte
 * stream for state and the parameter changes of a block. The stream is a growing vector with one
 * position shared by reading, writing and seeking. Changes sit in a fixed pool of queues, the
 * first mCount of them in use; the host fills them through Set, and the plug-in reads them by
 * index. Refusals are reported as result codes or null pointers.
 */
#include "tools/orvek-host/Vst3HostObjects.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "tools/orvek-host/Utf16.h"

namespace Vst3Host {

tresult PLUGIN_API HostApplication::getName(String128 name)
{
  if (!name) return kInvalidArgument;
  Utf8ToUtf16("orvek-host", name, 128);
  return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID, TUID, void** obj)
{
  // Cleared so that a plug-in that overlooks the result finds null instead of a stray pointer.
  if (obj) *obj = nullptr;
  return kResultFalse;
}

tresult PLUGIN_API ComponentHandler::beginEdit(Vst::ParamID) { return kResultOk; }
tresult PLUGIN_API ComponentHandler::performEdit(Vst::ParamID, Vst::ParamValue) { return kResultOk; }
tresult PLUGIN_API ComponentHandler::endEdit(Vst::ParamID) { return kResultOk; }

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
  // Requests add up, so RestartFlags gives the union of those made so far.
  mRestartFlags |= flags;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  if (numBytesRead) *numBytesRead = 0;
  if (numBytes < 0 || (numBytes > 0 && !buffer)) return kInvalidArgument;
  // A seek may have left the position past the end, where the unsigned subtraction would wrap to a
  // huge count. With 10 bytes and the position at 8, a request for 4 delivers 2 and succeeds; the
  // next one delivers 0 and fails.
  const size_t available = mPos < mBytes.size() ? mBytes.size() - mPos : 0;
  const size_t n = std::min(available, static_cast<size_t>(numBytes));
  if (n) std::memcpy(buffer, mBytes.data() + mPos, n);
  mPos += n;
  if (numBytesRead) *numBytesRead = static_cast<int32>(n);
  // As the SDK's memory stream: a read past the end delivers what there is and fails only
  // when nothing at all was left.
  return n == 0 && numBytes > 0 ? kResultFalse : kResultOk;
}

// Overwrites from the position on and grows the vector as needed; a gap left by a seek past the
// end is filled with zeros. If growing fails, the position and the bytes stay unchanged.
tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  if (numBytesWritten) *numBytesWritten = 0;
  if (numBytes < 0 || (numBytes > 0 && !buffer)) return kInvalidArgument;
  const size_t n = static_cast<size_t>(numBytes);
  // No exception may travel back into the plug-in.
  try {
    if (mBytes.size() < mPos + n) mBytes.resize(mPos + n);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const std::length_error&) {
    return kOutOfMemory;
  }
  if (n) std::memcpy(mBytes.data() + mPos, buffer, n);
  mPos += n;
  if (numBytesWritten) *numBytesWritten = numBytes;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
  int64 base = 0;
  switch (mode) {
  case kIBSeekSet: base = 0; break;
  case kIBSeekCur: base = static_cast<int64>(mPos); break;
  case kIBSeekEnd: base = static_cast<int64>(mBytes.size()); break;
  default: return kInvalidArgument;
  }
  // The first test keeps base + pos from overflowing. A negative pos cannot overflow, as base is
  // never below 0. A target past the end is allowed, one before the start is not.
  if ((pos > 0 && base > std::numeric_limits<int64>::max() - pos) || base + pos < 0) return kInvalidArgument;
  mPos = static_cast<size_t>(base + pos);
  if (result) *result = static_cast<int64>(mPos);
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
  if (!pos) return kInvalidArgument;
  *pos = static_cast<int64>(mPos);
  return kResultOk;
}

// Old points stay in the arrays, but a count of 0 puts them out of reach.
void ParamValueQueue::Reset(Vst::ParamID id)
{
  mId = id;
  mCount = 0;
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
  if (index < 0 || index >= mCount) return kResultFalse;
  sampleOffset = mOffsets[index];
  value = mValues[index];
  return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index)
{
  // Points stay in time order: a point at the offset of the last one replaces it.
  if (mCount > 0 && mOffsets[mCount - 1] == sampleOffset) {
    mValues[mCount - 1] = value;
    index = mCount - 1;
    return kResultOk;
  }
  // After points at 0 and 32, one at 16 is refused, while another at 32 replaces the last, even in
  // a full queue. A refusal leaves index untouched.
  if (mCount == kMaxPoints || (mCount > 0 && mOffsets[mCount - 1] > sampleOffset)) return kResultFalse;
  mOffsets[mCount] = sampleOffset;
  mValues[mCount] = value;
  index = mCount++;
  return kResultOk;
}

// Has at least one queue, and the vector never grows afterwards, so queue pointers handed out stay
// valid.
ParameterChanges::ParameterChanges(int32 capacity) : mQueues(static_cast<size_t>(std::max(capacity, 1))) {}

void ParameterChanges::Set(Vst::ParamID id, Vst::ParamValue value)
{
  int32 index = 0;
  Vst::IParamValueQueue* queue = addParameterData(id, index);
  int32 pointIndex = 0;
  if (queue) queue->addPoint(0, value, pointIndex);
}

bool ParameterChanges::Contains(Vst::ParamID id) const
{
  for (int32 i = 0; i < mCount; ++i)
    if (mQueues[static_cast<size_t>(i)].Id() == id) return true;
  return false;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || index >= mCount) return nullptr;
  return &mQueues[static_cast<size_t>(index)];
}

// Searching first keeps one queue per parameter. A slot left over from before Clear still holds
// its old id and points, hence the Reset. A full pool gives null.
Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const Vst::ParamID& id, int32& index)
{
  for (int32 i = 0; i < mCount; ++i)
    if (mQueues[static_cast<size_t>(i)].Id() == id) {
      index = i;
      return &mQueues[static_cast<size_t>(i)];
    }
  if (mCount == static_cast<int32>(mQueues.size())) return nullptr;
  index = mCount;
  mQueues[static_cast<size_t>(mCount)].Reset(id);
  return &mQueues[static_cast<size_t>(mCount++)];
}

} // namespace Vst3Host
