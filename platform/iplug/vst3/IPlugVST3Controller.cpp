// The controller side of IPlugVST3: parameter values and texts, and the saved state.

#include <algorithm>
#include <new>
#include <vector>

#include "platform/iplug/vst3/IPlugVST3.h"
#include "platform/vst3sdk/framework/StreamIO.h"
#include "platform/vst3sdk/framework/UString.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
// Bytes the host bypass flag takes after the parameter block, stored as a little-endian 32-bit
// number.
constexpr int32 kBypassFlagSize = 4;
}

tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
  const IParam* param = ParamForId(id);
  if (!param) return kResultFalse;
  if (!string) return kInvalidArgument;
  try {
    // Out-of-range input is shown as the nearest end, so 1.3 gives the text for 1.0.
    const double normalized = std::clamp(valueNormalized, 0.0, 1.0);
    UString::FromUTF8(param->GetDisplayForHost(normalized, true, true).c_str(), string, 128);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return kResultOk;
}

ParamValue PLUGIN_API IPlugVST3::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  const IParam* param = ParamForId(id);
  // An id outside the plug-in's own parameters has no range to convert with, so its value passes
  // through unchanged.
  return param ? param->GetNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID id)
{
  // Bypass has no IParam behind it; its value lives in the atomic flag and must be answered before
  // the index lookup.
  if (id == kBypassParamId) return IsHostBypassed() ? 1.0 : 0.0;
  const IParam* param = ParamForId(id);
  return param ? param->GetNormalized() : 0.0;
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  IParam* param = ParamForId(id);
  if (!param) return kResultFalse;
  param->SetNormalized(value);
  return kResultOk;
}

tresult IPlugVST3::getControllerState(IBStream* stream)
{
  if (!stream) return kInvalidArgument;
  try {
    // Held until the stream is written, so block and flag are saved without a process call, which
    // takes the same mutex, in between.
    Lock lock(GetMutex());
    ByteChunk chunk;
    if (!SerializeParams(chunk)) return kResultFalse;
    uint8_t flag[kBypassFlagSize];
    ByteChunk::StoreLE32(flag, IsHostBypassed() ? 1u : 0u);
    // A stream that does not take every byte has not saved the state.
    if (!StreamIO::WriteAll(stream, chunk.GetBytes(), chunk.Size())) return kResultFalse;
    if (!StreamIO::WriteAll(stream, flag, kBypassFlagSize)) return kResultFalse;
    return kResultOk;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

tresult IPlugVST3::setControllerState(IBStream* stream)
{
  if (!stream) return kInvalidArgument;
  try {
    Lock lock(GetMutex());
    // Bytes the stream does not deliver keep the current block's values.
    ByteChunk chunk;
    // Serialising the current values first yields both the expected length and the fallback bytes.
    // If the block is 80 bytes and the stream delivers 48, those replace the first 48 and the last
    // 32 stay as they were.
    if (!SerializeParams(chunk) || chunk.Size() == 0) return kResultFalse;
    std::vector<uint8_t> incoming(static_cast<size_t>(chunk.Size()), 0);
    const StreamIO::ReadResult block = StreamIO::ReadUpTo(stream, incoming.data(), chunk.Size());
    std::copy_n(incoming.begin(), block.bytesRead, chunk.GetBytes());
    UnserializeParams(chunk, 0);

    uint8_t flag[kBypassFlagSize] = {};
    // The flag follows the block directly, so this read depends on the previous one having
    // consumed exactly the block's length.
    if (!StreamIO::ReadExactly(stream, flag, kBypassFlagSize)) return kResultFalse;
    // Any nonzero number counts as bypassed, although saving writes only 0 or 1.
    mHostBypass.store(ByteChunk::LoadLE32(flag) != 0, std::memory_order_relaxed);
    RedrawParamControls();
    return kResultOk;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}
