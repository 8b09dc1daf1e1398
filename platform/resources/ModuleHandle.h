#pragma once
// Handle of a loaded deliverable (shared library or executable): the address at which the
// dynamic loader placed it. Null stands for no module.

using ModuleHandle = const void*;

// The handle of the module that this code is linked into. Each deliverable links its own
// copy, so every deliverable gets its own handle.
ModuleHandle CurrentModuleHandle();
