/*
 * Runs the module from load to unload. On process attach it either hands its open and close
 * routines to DAE or opens at once. The first open forms the companion path, opens that file
 * through DigiExt and creates the group; the last close deletes the group and then closes the
 * file. These steps share the variables below without locking, so calls must not overlap.
 */
#include "platform/rtassdk/PlugInModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "platform/rtassdk/ByteOrder.h"
#include "platform/rtassdk/CDAEError.h"
#include "platform/rtassdk/CEffectGroup.h"
#include "platform/rtassdk/HostLibraries.h"

namespace {
// Plain data only: the loader may call the entry routine before any constructor of this module ran.
void* gModule = nullptr;
int32_t gOpenCount = 0;
// Tells the last close whether there is a group and a file to take down.
bool gFirstOpenSucceeded = false;
bool gExplicitlyOpened = false;
bool gOpenHandedToHost = false;
char gResourcePath[kRtasResourcePathSize] = {};

void OpenResourceFile()
{
  const HostLibrary digiExt(RTAS_DIGIEXT_LIBRARY);
  // When DigiExt is not loaded or lacks the routine, the step is skipped and opening carries on.
  if (const auto open = digiExt.LookUp<RtasOpenResourceFileProc>(RTAS_DIGIEXT_OPEN_RESOURCE_FILE))
    open(gResourcePath, RtasSwapResourceByteOrder);
}

void CloseResourceFile()
{
  // Relies on gResourcePath still holding the path used for opening.
  const HostLibrary digiExt(RTAS_DIGIEXT_LIBRARY);
  if (const auto close = digiExt.LookUp<RtasCloseResourceFileProc>(RTAS_DIGIEXT_CLOSE_RESOURCE_FILE))
    close(gResourcePath);
}

void DeleteProcessGroup()
{
  CProcessGroup* group = GetProcessGroup();
  // Cleared before the delete, so GetProcessGroup does not return a group under destruction.
  SetProcessGroup(nullptr);
  delete group;
}

// A failure must never read as success once squeezed into 16 bits.
int16_t FailureCode(ComponentResult code)
{
  // For example, 0x10000 narrows to 0, so kRtasInitFailedErr is returned instead.
  const auto narrow = static_cast<int16_t>(code);
  return narrow != 0 ? narrow : static_cast<int16_t>(kRtasInitFailedErr);
}
} // namespace

bool RtasModuleFileName(void* module, char (&path)[kRtasModulePathSize])
{
  path[0] = '\0';
  Dl_info info{};
  if (!module || dladdr(module, &info) == 0 || !info.dli_fname) return false;
  const size_t len = std::strlen(info.dli_fname);
  // The terminator needs a byte too: 255 characters fit, 256 do not.
  if (len == 0 || len >= kRtasModulePathSize) return false;
  std::memcpy(path, info.dli_fname, len + 1);
  return true;
}

bool RtasFormResourceFilePath(const char* modulePath, char (&path)[kRtasResourcePathSize])
{
  path[0] = '\0';
  if (!modulePath || !*modulePath) return false;
  const int written = std::snprintf(path, kRtasResourcePathSize, "%s%s", modulePath, kRtasResourceFileSuffix);
  // snprintf returns the length it needed, without the terminator. A module path of 255 plus the 4
  // of the suffix gives 259, which just fits.
  if (written < 0 || static_cast<size_t>(written) >= kRtasResourcePathSize) {
    path[0] = '\0';
    return false;
  }
  return true;
}

int16_t RtasNewPlugIn(int32_t)
{
  try {
    CProcessGroup* group = NewPlugInGroup();
    if (!group) return static_cast<int16_t>(kRtasNoGroupErr);
    CProcessGroup* previous = GetProcessGroup();
    // Published before InitializeGroup, so code run by it can already find the group. If it
    // throws, the group stays published and RtasOpenRoutine deletes it.
    SetProcessGroup(group);
    delete previous;
    group->InitializeGroup();
    return 0;
  } catch (const CDAEError& error) {
    return FailureCode(error.GetErrorCode());
  } catch (...) {
    return static_cast<int16_t>(kRtasInitFailedErr);
  }
}

int16_t RtasOpenRoutine()
{
  // Later opens only raise the count and report success.
  if (++gOpenCount != 1) return 0;
  char modulePath[kRtasModulePathSize];
  // A path that does not fit is refused rather than cut: the companion file would be another one.
  if (!RtasModuleFileName(gModule, modulePath) || !RtasFormResourceFilePath(modulePath, gResourcePath)) {
    // Undoes the increment, so the next open starts from the beginning.
    gOpenCount = 0;
    return static_cast<int16_t>(kRtasModulePathErr);
  }
  // Comes before the group is made, so the file is open while the group initialises.
  OpenResourceFile();
  const int16_t result = RtasNewPlugIn(0);
  gFirstOpenSucceeded = result == 0;
  if (!gFirstOpenSucceeded) {
    // Needed even on failure, since a group whose initialisation threw is still published.
    DeleteProcessGroup();
    CloseResourceFile();
    // Not open: the next open tries again instead of counting on a group that is not there.
    gOpenCount = 0;
  }
  return result;
}

int16_t RtasCloseRoutine()
{
  // A surplus close is ignored, which keeps the count from going negative.
  if (gOpenCount <= 0) return 0;
  if (--gOpenCount == 0 && gFirstOpenSucceeded) {
    gFirstOpenSucceeded = false;
    DeleteProcessGroup();
    CloseResourceFile();
  }
  return 0;
}

int32_t RtasWinPlugInOpen(int32_t interfaceNumber)
{
  if (interfaceNumber != RTAS_PLUGIN_INTERFACE_NUMBER) {
    // A wrong number opens nothing and leaves the open count alone.
    gExplicitlyOpened = false;
    return -1;
  }
  gExplicitlyOpened = true;
  return RtasOpenRoutine();
}

int32_t RtasWinPlugInClose() { return RtasCloseRoutine(); }

bool RtasModuleEntry(void* module, ModuleEntryReason reason)
{
  switch (reason) {
    case ModuleEntryReason::kProcessAttach: {
      // Recorded first, because the open routine derives the companion path from it.
      gModule = module;
      const HostLibrary dae(RTAS_DAE_LIBRARY);
      if (const auto handOver = dae.LookUp<RtasSetPlugInOpenAndCloseProcsProc>(RTAS_DAE_SET_OPEN_CLOSE_PROCS)) {
        // Nothing is opened yet; the group is made when the open routine is called.
        handOver(RtasOpenRoutine, RtasCloseRoutine);
        gOpenHandedToHost = true;
        return true;
      }
      return RtasOpenRoutine() == 0;
    }
    case ModuleEntryReason::kProcessDetach:
      // Balances the open made at attach. Once DAE holds the routines, closing is left to it.
      if (!gOpenHandedToHost) RtasCloseRoutine();
      return true;
    case ModuleEntryReason::kThreadAttach:
    case ModuleEntryReason::kThreadDetach:
      return true;
  }
  return true;
}

void* RtasModuleHandle() { return gModule; }
int32_t RtasOpenCount() { return gOpenCount; }
bool RtasExplicitlyOpened() { return gExplicitlyOpened; }
bool RtasOpenHandedToHost() { return gOpenHandedToHost; }
const char* RtasResourceFilePath() { return gResourcePath; }

void RtasResetModuleForTests()
{
  // Leaves the companion file and the installed resolver as they are.
  DeleteProcessGroup();
  gModule = nullptr;
  gOpenCount = 0;
  gFirstOpenSucceeded = false;
  gExplicitlyOpened = false;
  gOpenHandedToHost = false;
  gResourcePath[0] = '\0';
}
