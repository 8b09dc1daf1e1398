#pragma once
// The module (loaded deliverable) the plug-in lives in. A binding records it when the module is
// loaded; the editor loads its bitmap resources from it.

using PluginModuleHandle = void*;

void SetPluginModuleHandle(PluginModuleHandle module);
PluginModuleHandle GetPluginModuleHandle();
