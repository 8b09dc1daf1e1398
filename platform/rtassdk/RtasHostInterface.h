#pragma once
// The calls between an RTAS host and the plug-in module, as plain C: the routines that
// _PI_GetRoutineDescriptor hands out, the records they fill, and what the host provides.
// Every routine acts on the module's one plug-in group; a process handle is what
// kRtasInstantiate gave the host.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t RtasResult;
typedef struct RtasProcess* RtasProcessRef;
typedef void (*RtasRoutine)(void);

enum {
  kRtasMaxNameLen = 64,
  kRtasMaxCapabilities = 32,
  kRtasChunkHeaderSize = 56,
  kRtasChunkSizeOffset = 0,
  kRtasChunkIDOffset = 20
};

/* Kinds of host control. */
enum { kRtasControlOnOff = 1, kRtasControlLinear = 2, kRtasControlDiscrete = 3, kRtasControlList = 4 };

/* Notifications the library sends the host about one process's controls; any may be null. */
typedef struct RtasHostCallbacks {
  void* context;
  void (*controlValueChanged)(void* context, int32_t controlIndex, double value);
  void (*touchControl)(void* context, int32_t controlIndex);
  void (*releaseControl)(void* context, int32_t controlIndex);
} RtasHostCallbacks;

typedef struct RtasGroupInfo {
  char makerName[kRtasMaxNameLen];
  uint32_t makerID;
  char plugInName[kRtasMaxNameLen];
  int32_t version;
  int32_t numEffectTypes;
  int32_t numCapabilities;
  int32_t capabilities[kRtasMaxCapabilities];
} RtasGroupInfo;

typedef struct RtasEffectTypeInfo {
  uint32_t typeID;
  uint32_t uniqueID;
  int32_t category;
  char name[kRtasMaxNameLen];
  int32_t generalSetting;
  int32_t inputStemFormat;
  int32_t outputStemFormat;
  int32_t thirdStemValue;
  /* The library's channel counts for the stem formats; 0 where a format is -1. */
  int32_t inputChannels;
  int32_t outputChannels;
  int32_t numCapabilities;
  int32_t capabilities[kRtasMaxCapabilities];
} RtasEffectTypeInfo;

typedef struct RtasControlInfo {
  uint32_t controlID;
  int32_t kind;
  char name[kRtasMaxNameLen];
  double minValue;
  double maxValue;
  double step;
  double defaultValue;
  /* Entries of a list or on/off control; 0 for the others. */
  int32_t numTexts;
} RtasControlInfo;

typedef struct RtasViewInfo {
  int32_t width;
  int32_t height;
  /* 1 when the container holds the custom view built from the description. */
  int32_t hasCustomView;
} RtasViewInfo;

/* Routine selectors, with the type of routine each one hands out. */
enum RtasRoutineSelector {
  kRtasGroupInfo = 1,          /* RtasResult (RtasGroupInfo*) */
  kRtasGroupHasCapability,     /* int32_t (int32_t capability) */
  kRtasEffectTypeInfo,         /* RtasResult (int32_t typeIndex, RtasEffectTypeInfo*) */
  kRtasTypeHasCapability,      /* int32_t (int32_t typeIndex, int32_t capability) */
  kRtasInstantiate,            /* RtasResult (int32_t typeIndex, int32_t sampleRate, const RtasHostCallbacks*, RtasProcessRef*) */
  kRtasDestroy,                /* RtasResult (RtasProcessRef) */
  kRtasNumControls,            /* int32_t (RtasProcessRef) */
  kRtasControlInfo,            /* RtasResult (RtasProcessRef, int32_t control, RtasControlInfo*) */
  kRtasControlText,            /* RtasResult (RtasProcessRef, int32_t control, int32_t entry, char* text, int32_t size) */
  kRtasGetControlValue,        /* RtasResult (RtasProcessRef, int32_t control, double*) */
  kRtasSetControlValue,        /* RtasResult (RtasProcessRef, int32_t control, double value) */
  kRtasIsControlAutomatable,   /* int32_t (RtasProcessRef, int32_t control) */
  kRtasControlUnderMouse,      /* int32_t (RtasProcessRef) */
  kRtasMasterBypassControl,    /* int32_t (RtasProcessRef) */
  kRtasRender,                 /* RtasResult (RtasProcessRef, const float* const* in, float* const* out, int32_t nFrames) */
  kRtasMaximumBlock,           /* int32_t (RtasProcessRef) */
  kRtasChangeCounter,          /* int32_t (RtasProcessRef) */
  kRtasNumChunks,              /* int32_t (RtasProcessRef) */
  kRtasChunkID,                /* RtasResult (RtasProcessRef, int32_t index, uint32_t* chunkID) */
  kRtasChunkName,              /* RtasResult (RtasProcessRef, uint32_t chunkID, char* name, int32_t size) */
  kRtasChunkSize,              /* RtasResult (RtasProcessRef, uint32_t chunkID, int32_t* size) */
  kRtasGetChunk,               /* RtasResult (RtasProcessRef, uint32_t chunkID, void* record) */
  kRtasSetChunk,               /* RtasResult (RtasProcessRef, uint32_t chunkID, const void* record) */
  kRtasCompareChunk,           /* RtasResult (RtasProcessRef, uint32_t chunkID, const void* record, uint8_t* isEqual) */
  kRtasOpenView,               /* RtasResult (RtasProcessRef, void* parentWindow, RtasViewInfo*) */
  kRtasDrawView,               /* RtasResult (RtasProcessRef) */
  kRtasCloseView,              /* RtasResult (RtasProcessRef) */
  kRtasNumRoutineSelectors
};

typedef RtasResult (*RtasGroupInfoProc)(RtasGroupInfo*);
typedef int32_t (*RtasGroupHasCapabilityProc)(int32_t);
typedef RtasResult (*RtasEffectTypeInfoProc)(int32_t, RtasEffectTypeInfo*);
typedef int32_t (*RtasTypeHasCapabilityProc)(int32_t, int32_t);
typedef RtasResult (*RtasInstantiateProc)(int32_t, int32_t, const RtasHostCallbacks*, RtasProcessRef*);
typedef RtasResult (*RtasDestroyProc)(RtasProcessRef);
typedef int32_t (*RtasProcessIntProc)(RtasProcessRef);
typedef RtasResult (*RtasControlInfoProc)(RtasProcessRef, int32_t, RtasControlInfo*);
typedef RtasResult (*RtasControlTextProc)(RtasProcessRef, int32_t, int32_t, char*, int32_t);
typedef RtasResult (*RtasGetControlValueProc)(RtasProcessRef, int32_t, double*);
typedef RtasResult (*RtasSetControlValueProc)(RtasProcessRef, int32_t, double);
typedef int32_t (*RtasControlIntProc)(RtasProcessRef, int32_t);
typedef RtasResult (*RtasRenderProc)(RtasProcessRef, const float* const*, float* const*, int32_t);
typedef RtasResult (*RtasChunkIDProc)(RtasProcessRef, int32_t, uint32_t*);
typedef RtasResult (*RtasChunkNameProc)(RtasProcessRef, uint32_t, char*, int32_t);
typedef RtasResult (*RtasChunkSizeProc)(RtasProcessRef, uint32_t, int32_t*);
typedef RtasResult (*RtasGetChunkProc)(RtasProcessRef, uint32_t, void*);
typedef RtasResult (*RtasSetChunkProc)(RtasProcessRef, uint32_t, const void*);
typedef RtasResult (*RtasCompareChunkProc)(RtasProcessRef, uint32_t, const void*, uint8_t*);
typedef RtasResult (*RtasOpenViewProc)(RtasProcessRef, void*, RtasViewInfo*);
typedef RtasResult (*RtasViewProc)(RtasProcessRef);

/* The module's exports. */
typedef int16_t (*RtasNewPlugInProc)(int32_t);
typedef RtasRoutine (*RtasGetRoutineDescriptorProc)(int32_t selector);
typedef int32_t (*RtasWinPlugInOpenProc)(int32_t interfaceNumber);
typedef int32_t (*RtasWinPlugInCloseProc)(void);

/* What the module expects of the host libraries, looked up by name once they are loaded. */
#define RTAS_DAE_LIBRARY "DAE.dll"
#define RTAS_DIGIEXT_LIBRARY "DigiExt.dll"
#define RTAS_DSI_LIBRARY "DSI.dll"
#define RTAS_DSPMANAGER_LIBRARY "DSPManager.dll"

typedef int16_t (*RtasPlugInOpenProc)(void);
typedef int16_t (*RtasPlugInCloseProc)(void);
/* DAE.dll "SetPlugInOpenAndCloseProcs": the host takes over opening and closing the module. */
typedef void (*RtasSetPlugInOpenAndCloseProcsProc)(RtasPlugInOpenProc open, RtasPlugInCloseProc close);
/* DAE.dll "FicGestalt": 0 and *answer for a known selector, an error otherwise. */
typedef int32_t (*RtasFicGestaltProc)(uint32_t selector, int32_t* answer);
/* DAE.dll "_FicGetMaximumRTASQuantum@0": the host's largest block. */
typedef int32_t (*RtasFicGetMaximumQuantumProc)(void);
/* DAE.dll "ReleaseDirectMidiClient": drops a process's direct-MIDI registration. */
typedef void (*RtasReleaseDirectMidiClientProc)(void* client);
/* Byte-order callback for resources: 1 when it handled the resource type, 0 otherwise. */
typedef int32_t (*RtasByteOrderProc)(uint32_t resourceType, void* data, int32_t size);
/* DigiExt.dll ordinal 6562, exported as "OpenPlugInResourceFile". */
typedef int32_t (*RtasOpenResourceFileProc)(const char* path, RtasByteOrderProc swapper);
/* DigiExt.dll ordinal 6563, exported as "ClosePlugInResourceFile". */
typedef int32_t (*RtasCloseResourceFileProc)(const char* path);

#define RTAS_DAE_SET_OPEN_CLOSE_PROCS "SetPlugInOpenAndCloseProcs"
#define RTAS_DAE_FIC_GESTALT "FicGestalt"
#define RTAS_DAE_MAX_QUANTUM "_FicGetMaximumRTASQuantum@0"
#define RTAS_DAE_RELEASE_DIRECT_MIDI "ReleaseDirectMidiClient"
#define RTAS_DIGIEXT_OPEN_RESOURCE_FILE "OpenPlugInResourceFile"
#define RTAS_DIGIEXT_CLOSE_RESOURCE_FILE "ClosePlugInResourceFile"

/* WinPlugInOpen accepts this interface number only. */
#define RTAS_PLUGIN_INTERFACE_NUMBER 73

#ifdef __cplusplus
}
#endif
