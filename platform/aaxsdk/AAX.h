#pragma once
// Basic types, result codes and identifiers shared by AAX hosts and plug-ins.

#include <cstdint>

using AAX_Result = int32_t;
// Four-character code, first character in the most significant byte.
using AAX_CTypeID = uint32_t;
using AAX_CPropertyValue = int32_t;
using AAX_CParamID = const char*;
// Index of a pointer-sized slot in a component's per-instance context.
using AAX_CFieldIndex = int32_t;
using AAX_CProcPtrID = int32_t;

enum AAX_EError : AAX_Result {
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
  AAX_ERROR_UNIMPLEMENTED = -20009,
  // An argument that is present but cannot be used (a field block too small for its content).
  AAX_ERROR_INVALID_ARGUMENT = -20010,
};

// What an entry point answers when an exception reached it (the Windows E_UNEXPECTED).
inline constexpr AAX_Result AAX_RESULT_UNEXPECTED = static_cast<AAX_Result>(0x8000FFFFu);

constexpr AAX_CTypeID AAX_FourCharCode(const char (&code)[5])
{
  return (static_cast<AAX_CTypeID>(static_cast<uint8_t>(code[0])) << 24) |
         (static_cast<AAX_CTypeID>(static_cast<uint8_t>(code[1])) << 16) |
         (static_cast<AAX_CTypeID>(static_cast<uint8_t>(code[2])) << 8) |
         static_cast<AAX_CTypeID>(static_cast<uint8_t>(code[3]));
}

// The identifier a descriptor field holds when nothing was given.
inline constexpr AAX_CTypeID AAX_TYPEID_NONE = AAX_FourCharCode("none");

enum AAX_EProperty : int32_t {
  AAX_eProperty_ManufacturerID = 11,
  AAX_eProperty_ProductID = 12,
  AAX_eProperty_PlugInID_Native = 13,
  AAX_eProperty_PlugInID_AudioSuite = 14,
  AAX_eProperty_InputStemFormat = 51,
  AAX_eProperty_OutputStemFormat = 52,
  AAX_eProperty_LatencyContribution = 56,
  AAX_eProperty_CanBypass = 60,
  // The host draws a generic editor instead of the plug-in's own.
  AAX_eProperty_UsesHostGeneratedGUI = 151,
};

enum AAX_EPlugInCategory : uint32_t {
  AAX_ePlugInCategory_None = 0,
  AAX_ePlugInCategory_EQ = 1,
};

enum AAX_EMIDINodeType : int32_t {
  AAX_eMIDINodeType_LocalInput = 0,
  AAX_eMIDINodeType_LocalOutput = 1,
  AAX_eMIDINodeType_Global = 2,
  AAX_eMIDINodeType_Transport = 3,
};

// Identifiers of the creation routines an effect descriptor registers.
enum AAX_EProcPtrID : AAX_CProcPtrID {
  AAX_eProcPtrID_Create_EffectParameters = 0,
  AAX_eProcPtrID_Create_EffectGUI = 1,
};

enum AAX_EParameterType : int32_t {
  AAX_eParameterType_Discrete = 0,
  AAX_eParameterType_Continuous = 1,
};

struct AAX_Point {
  float vert = 0.f;
  float horz = 0.f;
};
