#pragma once
// Selects the framework's format base that the deliverable being built uses.

#if defined(ORVEK_FORMAT_VST2)
#include "platform/iplug/vst2/IPlugVST.h"
using OrvekFormatBase = IPlugVST;
#elif defined(ORVEK_FORMAT_VST3)
#include "platform/iplug/vst3/IPlugVST3.h"
using OrvekFormatBase = IPlugVST3;
#elif defined(ORVEK_FORMAT_AAX)
#include "platform/iplug/aax/IPlugAAX.h"
using OrvekFormatBase = IPlugAAX;
#elif defined(ORVEK_FORMAT_RTAS)
#include "platform/iplug/rtas/IPlugRTAS.h"
using OrvekFormatBase = IPlugRTAS;
#elif defined(ORVEK_FORMAT_OFFLINE)
#include "platform/iplug/offline/IPlugOffline.h"
using OrvekFormatBase = IPlugOffline;
#else
#error "Define the plug-in format of the deliverable (ORVEK_FORMAT_VST2, _VST3, _AAX, _RTAS or _OFFLINE)"
#endif
