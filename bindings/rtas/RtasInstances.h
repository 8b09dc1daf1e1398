#pragma once
// Creation of effect processes and of the plug-in objects they hold.

#include "platform/iplug/rtas/IPlugRTAS.h"

class CEffectProcess;

// Host thread that instantiates an effect type: a new RTAS effect process, or null when it
// could not be allocated. Construction failures go on to the library.
CEffectProcess* CreateRtasProcess();

// Declared by the framework's RTAS layer (IPlugProcess.h): IPlugRTAS* CreatePluginInstance();
// serialised by the process-wide instance-creation lock.
