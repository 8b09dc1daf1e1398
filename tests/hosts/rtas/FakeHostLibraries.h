#pragma once
// Shared by the fake host libraries and the test host that drives them.

#include <cstdint>

#include "platform/rtassdk/RtasHostInterface.h"

// 'vqta'.
constexpr uint32_t kFakeDAEQuantumSelector = 0x76717461;

// Test controls the fake libraries export, looked up by the test host.
extern "C" {
using FakeDAESetGestaltProc = void (*)(int32_t result, int32_t answer);
using FakeDAESetQuantumProc = void (*)(int32_t quantum);
using FakeIntProc = int32_t (*)();
using FakeDAELastMidiClientProc = void* (*)();
using FakeDAEOpenProcProc = RtasPlugInOpenProc (*)();
using FakeDAECloseProcProc = RtasPlugInCloseProc (*)();
using FakeDigiExtPathProc = int32_t (*)(char* buf, int32_t size);
using FakeDigiExtSwapperProc = RtasByteOrderProc (*)();
}
