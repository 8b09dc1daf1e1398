// Stand-in for the host's DigiExt.dll: ordinals 6562 and 6563 as named exports. It records
// the companion file's path and the byte-order callback instead of reading the file.

#include <cstring>
#include <mutex>
#include <string>

#include "platform/rtassdk/RtasHostInterface.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::mutex gMutex;
int32_t gOpens = 0;
int32_t gCloses = 0;
std::string gOpenPath;
std::string gClosePath;
RtasByteOrderProc gSwapper = nullptr;
} // namespace

FAKE_EXPORT int32_t OpenPlugInResourceFile(const char* path, RtasByteOrderProc swapper)
{
  const std::lock_guard<std::mutex> lock(gMutex);
  ++gOpens;
  gOpenPath = path ? path : "";
  gSwapper = swapper;
  return 0;
}

FAKE_EXPORT int32_t ClosePlugInResourceFile(const char* path)
{
  const std::lock_guard<std::mutex> lock(gMutex);
  ++gCloses;
  gClosePath = path ? path : "";
  return 0;
}

FAKE_EXPORT int32_t FakeDigiExt_Opens()
{
  const std::lock_guard<std::mutex> lock(gMutex);
  return gOpens;
}
FAKE_EXPORT int32_t FakeDigiExt_Closes()
{
  const std::lock_guard<std::mutex> lock(gMutex);
  return gCloses;
}
// Copies the last path into buf (size bytes); false when none.
FAKE_EXPORT int32_t FakeDigiExt_LastOpenPath(char* buf, int32_t size)
{
  const std::lock_guard<std::mutex> lock(gMutex);
  if (!buf || size <= 0) return 0;
  std::strncpy(buf, gOpenPath.c_str(), static_cast<size_t>(size) - 1);
  buf[size - 1] = '\0';
  return gOpens > 0;
}
FAKE_EXPORT int32_t FakeDigiExt_LastClosePath(char* buf, int32_t size)
{
  const std::lock_guard<std::mutex> lock(gMutex);
  if (!buf || size <= 0) return 0;
  std::strncpy(buf, gClosePath.c_str(), static_cast<size_t>(size) - 1);
  buf[size - 1] = '\0';
  return gCloses > 0;
}
FAKE_EXPORT RtasByteOrderProc FakeDigiExt_Swapper()
{
  const std::lock_guard<std::mutex> lock(gMutex);
  return gSwapper;
}
