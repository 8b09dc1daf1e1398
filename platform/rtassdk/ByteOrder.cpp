/*
 * Reverses fields at fixed offsets once the size is checked; a second call restores the original
 * bytes.
 */
#include "platform/rtassdk/ByteOrder.h"

#include <utility>

namespace {
void Reverse(uint8_t* field, int width)
{
  for (int i = 0; i < width / 2; ++i) std::swap(field[i], field[width - 1 - i]);
}
} // namespace

extern "C" int32_t RtasSwapResourceByteOrder(uint32_t resourceType, void* data, int32_t size)
{
  if (!data) return 0;
  auto* bytes = static_cast<uint8_t*>(data);
  if (resourceType == kRtasThingResource) {
    if (size < kRtasThingResourceMinSize) return 0;
    for (int offset = 0; offset < 20; offset += 4) Reverse(bytes + offset, 4);
    // Four 6-byte groups, a 4-byte field then a 2-byte one; the last ends at 38 + 6 = 44, the
    // minimum size.
    for (int offset : {20, 26, 32, 38}) {
      Reverse(bytes + offset, 4);
      Reverse(bytes + offset + 4, 2);
    }
    return 1;
  }
  if (resourceType == kRtasCodeFragmentResource) {
    if (size < kRtasCodeFragmentResourceMinSize) return 0;
    Reverse(bytes + 32, 4);
    return 1;
  }
  return 0;
}
