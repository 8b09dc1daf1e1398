/*
 * Gives the interfaces fixed-width names for ids, values and enumerations, so that structs and
 * calls have the same size on both sides. Enumerations name their underlying type for the same
 * reason. Speaker arrangements are bit sets, and the helpers at the end convert between such a set
 * and a channel count.
 */
#pragma once
// Types shared by the audio-plug-in interfaces.

#include "platform/vst3sdk/interfaces/FTypes.h"

namespace Steinberg::Vst {

using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using CtrlNumber = int16;

// All bits set marks the absence of a parameter, so no real parameter may use this id.
inline constexpr ParamID kNoParamId = 0xFFFFFFFF;
inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;

enum MediaTypes : MediaType { kAudio = 0, kEvent = 1 };
enum BusDirections : BusDirection { kInput = 0, kOutput = 1 };
enum BusTypes : BusType { kMain = 0, kAux = 1 };
enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 = 1 };
enum ProcessModes : int32 { kRealtime = 0, kPrefetch = 1, kOffline = 2 };

namespace SpeakerArr {
inline constexpr SpeakerArrangement kEmpty = 0x0;
// Mono has a speaker bit of its own, bit 19, and is not the first bit of stereo.
inline constexpr SpeakerArrangement kMono = 0x80000;
inline constexpr SpeakerArrangement kStereo = 0x3;
inline constexpr SpeakerArrangement kStereoSurround = 0x30;
inline constexpr SpeakerArrangement kStereoCenter = 0xC0;
inline constexpr SpeakerArrangement kStereoSide = 0x600;
inline constexpr SpeakerArrangement kStereoCLfe = 0xC;
inline constexpr SpeakerArrangement k30Cine = 0x7;
inline constexpr SpeakerArrangement k30Music = 0x103;
inline constexpr SpeakerArrangement k31Cine = 0xF;
inline constexpr SpeakerArrangement k31Music = 0x10B;
inline constexpr SpeakerArrangement k40Cine = 0x107;
inline constexpr SpeakerArrangement k40Music = 0x33;
inline constexpr SpeakerArrangement k41Cine = 0x10F;
inline constexpr SpeakerArrangement k41Music = 0x3B;
inline constexpr SpeakerArrangement k50 = 0x37;
inline constexpr SpeakerArrangement k51 = 0x3F;

// One channel per speaker bit.
constexpr int32 getChannelCount(SpeakerArrangement arr)
{
  int32 n = 0;
  // Each step clears the lowest set bit, so the loop runs once per speaker: 0x33 gives 4.
  for (; arr; arr &= arr - 1) ++n;
  return n;
}

// The plain arrangement of n channels: mono, stereo, or the first n speakers.
constexpr SpeakerArrangement forChannelCount(int32 n)
{
  // The general formula would give 0x1 here, a lone left speaker instead of kMono.
  if (n == 1) return kMono;
  if (n == 2) return kStereo;
  if (n <= 0) return kEmpty;
  // Six channels give (1 << 6) - 1 = 0x3F, which is k51. Shifting a 64-bit value by 64 or more is
  // undefined, hence the separate case.
  return n >= 64 ? ~SpeakerArrangement{0} : (SpeakerArrangement{1} << n) - 1;
}
} // namespace SpeakerArr

} // namespace Steinberg::Vst
