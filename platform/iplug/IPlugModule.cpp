/*
 * Keeps one module handle in an atomic, so threads can store and load it without a lock.
 */
#include "platform/iplug/IPlugModule.h"

#include <atomic>

namespace {
std::atomic<PluginModuleHandle> gModule{nullptr};
}

void SetPluginModuleHandle(PluginModuleHandle module) { gModule.store(module); }

PluginModuleHandle GetPluginModuleHandle() { return gModule.load(); }
