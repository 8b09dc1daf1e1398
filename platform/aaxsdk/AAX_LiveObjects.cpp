/*
 * Keeps one module-wide atomic counter, so objects on different threads can be counted without a
 * lock.
 */
#include "platform/aaxsdk/AAX_LiveObjects.h"

#include <atomic>

namespace {
std::atomic<int32_t> gLiveObjects{0};
}

void AAX_AddLiveObject() { gLiveObjects.fetch_add(1); }

void AAX_RemoveLiveObject() { gLiveObjects.fetch_sub(1); }

int32_t AAX_LiveObjectCount() { return gLiveObjects.load(); }
