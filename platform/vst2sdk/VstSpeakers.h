/*
 * Lays out the fixed-size records through which host and effect describe speaker arrangements and
 * pins. An arrangement holds one properties entry per channel, while a pin record stands alone
 * with its own labels and flags.
 */
#pragma once
// Speaker arrangements (effSetSpeakerArrangement, effGetSpeakerArrangement) and pin
// properties (effGetInputProperties, effGetOutputProperties) of the VST 2.4 interface.

#include <cstddef>
#include <cstdint>

enum VstSpeakerArrangementType : int32_t {
  kSpeakerArrUserDefined = -2,
  kSpeakerArrEmpty = -1,
  kSpeakerArrMono = 0,
  kSpeakerArrStereo = 1,
};

enum VstSpeakerType : int32_t {
  kSpeakerUndefined = 0x7fffffff,
  kSpeakerM = 0,
  kSpeakerL = 1,
  kSpeakerR = 2,
};

struct VstSpeakerProperties {
  float azimuth;
  float elevation;
  float radius;
  float reserved;
  char name[64];
  int32_t type;
  char future[28];
};

struct VstSpeakerArrangement {
  // Signed, because the user-defined and empty arrangements are negative codes.
  int32_t type;
  int32_t numChannels;
  VstSpeakerProperties speakers[8]; // hosts may allocate more than eight
};

enum VstPinPropertiesFlags : int32_t {
  kVstPinIsActive = 1 << 0,
  kVstPinIsStereo = 1 << 1,
  kVstPinUseSpeaker = 1 << 2,
};

struct VstPinProperties {
  char label[64];
  int32_t flags;
  int32_t arrangementType;
  char shortLabel[8];
  char future[48];
};

// These records hold no pointers, so one set of sizes serves both pointer widths; changing a field
// would shift what the other side reads.
static_assert(sizeof(VstSpeakerProperties) == 112);
static_assert(offsetof(VstSpeakerArrangement, speakers) == 8);
static_assert(sizeof(VstSpeakerArrangement) == 8 + 8 * 112);
static_assert(offsetof(VstPinProperties, flags) == 64);
static_assert(offsetof(VstPinProperties, shortLabel) == 72);
static_assert(sizeof(VstPinProperties) == 128);
