// Stand-in for the host's DAE.dll. Built in variants: with or without the hand-over of the
// open and close routines, and with or without "_FicGetMaximumRTASQuantum@0" (which, having
// an '@' in its name, is exported through a linker script).

#include <atomic>

#include "platform/rtassdk/RtasHostInterface.h"
#include "tests/hosts/rtas/FakeHostLibraries.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// The test writes these through the FakeDAE_Set routines while the module reads and counts through
// the host exports. With the defaults, FicGestalt returns 0 and answers 1.
std::atomic<int32_t> gGestaltAnswer{1};
std::atomic<int32_t> gGestaltResult{0};
std::atomic<int32_t> gQuantum{256};
std::atomic<int32_t> gGestaltCalls{0};
std::atomic<int32_t> gQuantumCalls{0};
std::atomic<int32_t> gHandOvers{0};
std::atomic<int32_t> gMidiReleases{0};
std::atomic<void*> gLastMidiClient{nullptr};
std::atomic<RtasPlugInOpenProc> gOpen{nullptr};
std::atomic<RtasPlugInCloseProc> gClose{nullptr};
} // namespace

FAKE_EXPORT int32_t FicGestalt(uint32_t selector, int32_t* answer)
{
  ++gGestaltCalls;
  // A wrong selector or a null answer pointer yields -1 and leaves the answer unwritten, yet the
  // call has already been counted.
  if (selector != kFakeDAEQuantumSelector || !answer) return -1;
  *answer = gGestaltAnswer.load();
  return gGestaltResult.load();
}

FAKE_EXPORT int32_t FakeDAE_MaximumQuantum()
{
  ++gQuantumCalls;
  return gQuantum.load();
}

#if ORVEK_FAKE_DAE_HANDOVER
// Both routines are only stored here, not called; the test host fetches them through
// FakeDAE_OpenProc and FakeDAE_CloseProc and calls them itself. Built without this export, those
// getters still exist and return null.
FAKE_EXPORT void SetPlugInOpenAndCloseProcs(RtasPlugInOpenProc open, RtasPlugInCloseProc close)
{
  ++gHandOvers;
  gOpen = open;
  gClose = close;
}
#endif

FAKE_EXPORT void ReleaseDirectMidiClient(void* client)
{
  // The client pointer is recorded for comparison only and is not dereferenced, so a test may pass
  // any value.
  ++gMidiReleases;
  gLastMidiClient = client;
}

FAKE_EXPORT void FakeDAE_SetGestalt(int32_t result, int32_t answer)
{
  gGestaltResult = result;
  gGestaltAnswer = answer;
}
FAKE_EXPORT void FakeDAE_SetQuantum(int32_t quantum) { gQuantum = quantum; }
FAKE_EXPORT int32_t FakeDAE_GestaltCalls() { return gGestaltCalls.load(); }
FAKE_EXPORT int32_t FakeDAE_QuantumCalls() { return gQuantumCalls.load(); }
FAKE_EXPORT int32_t FakeDAE_HandOvers() { return gHandOvers.load(); }
FAKE_EXPORT int32_t FakeDAE_MidiReleases() { return gMidiReleases.load(); }
FAKE_EXPORT void* FakeDAE_LastMidiClient() { return gLastMidiClient.load(); }
FAKE_EXPORT RtasPlugInOpenProc FakeDAE_OpenProc() { return gOpen.load(); }
FAKE_EXPORT RtasPlugInCloseProc FakeDAE_CloseProc() { return gClose.load(); }
