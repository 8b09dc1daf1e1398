#pragma once
// The module's life as the library runs it: the entry routine, the open and close routines
// with their open count, NewPlugIn, and the companion resource file.

#include <cstddef>
#include <cstdint>

#include "platform/rtassdk/RtasTypes.h"

// Buffer of the module's own path, and of the companion file's path (module path + ".rsr").
constexpr size_t kRtasModulePathSize = 256;
constexpr size_t kRtasResourcePathSize = 260;
constexpr const char* kRtasResourceFileSuffix = ".rsr";

enum class ModuleEntryReason { kProcessAttach, kProcessDetach, kThreadAttach, kThreadDetach };

// The loader's call on the module. Process attach records the module and hands the open and
// close routines to DAE's "SetPlugInOpenAndCloseProcs" when the host has loaded DAE; otherwise
// it opens at once and answers false when that open fails. Process detach closes, unless DAE
// took the routines over. Loader thread.
bool RtasModuleEntry(void* module, ModuleEntryReason reason);
void* RtasModuleHandle();

// Open routine: counts; the first open names and opens the companion file and makes the group.
// Host thread that opens the module.
int16_t RtasOpenRoutine();
// Close routine: counts down; the last close after a successful first open deletes the group
// and closes the companion file. Host thread that closes the module.
int16_t RtasCloseRoutine();
int32_t RtasOpenCount();
// True when the host opened the module through WinPlugInOpen and did not ask with a wrong number since.
bool RtasExplicitlyOpened();
// True when DAE took over the open and close routines at load.
bool RtasOpenHandedToHost();
// The companion file's path formed by the first open ("" before).
const char* RtasResourceFilePath();

// The exports' work.
int16_t RtasNewPlugIn(int32_t unused);
int32_t RtasWinPlugInOpen(int32_t interfaceNumber);
int32_t RtasWinPlugInClose();

// The path of a loaded module as the loader reports it, into a buffer of 256; false (buffer
// empty) when the module is unknown or its path does not fit.
bool RtasModuleFileName(void* module, char (&path)[kRtasModulePathSize]);
// modulePath + ".rsr" into a buffer of 260; false (buffer empty) when it does not fit.
bool RtasFormResourceFilePath(const char* modulePath, char (&path)[kRtasResourcePathSize]);

// Forgets everything the module recorded; for tests that open and close repeatedly.
void RtasResetModuleForTests();
