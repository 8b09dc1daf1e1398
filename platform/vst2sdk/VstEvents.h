#pragma once
// Event lists of the VST 2.4 interface (effProcessEvents, audioMasterProcessEvents).

#include <cstddef>
#include <cstdint>

enum VstEventType : int32_t {
  kVstMidiType = 1,
  kVstSysExType = 6,
};

enum VstMidiEventFlags : int32_t {
  kVstMidiEventIsRealtime = 1 << 0,
};

// The common head of every event; byteSize is the size of the whole event record.
struct VstEvent {
  int32_t type;
  int32_t byteSize;
  int32_t deltaFrames;
  int32_t flags;
  char data[16];
};

struct VstMidiEvent {
  int32_t type;
  int32_t byteSize;
  int32_t deltaFrames;
  int32_t flags;
  int32_t noteLength;
  int32_t noteOffset;
  char midiData[4]; // status and up to two data bytes; the fourth is reserved
  char detune;
  char noteOffVelocity;
  char reserved1;
  char reserved2;
};

struct VstMidiSysexEvent {
  int32_t type;
  int32_t byteSize;
  int32_t deltaFrames;
  int32_t flags;
  int32_t dumpBytes;
  intptr_t resvd1;
  char* sysexDump;
  intptr_t resvd2;
};

// A list of events; hosts allocate it with as many pointers as numEvents needs.
struct VstEvents {
  int32_t numEvents;
  intptr_t reserved;
  VstEvent* events[2];
};

static_assert(sizeof(VstEvent) == 32);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
#if INTPTR_MAX == INT64_MAX
static_assert(offsetof(VstEvents, events) == 16);
static_assert(offsetof(VstMidiSysexEvent, sysexDump) == 32);
#elif INTPTR_MAX == INT32_MAX
static_assert(offsetof(VstEvents, events) == 8);
static_assert(offsetof(VstMidiSysexEvent, sysexDump) == 24);
#endif
