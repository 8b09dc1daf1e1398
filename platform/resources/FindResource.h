#pragma once
// Looks up an embedded resource of a module.

#include "platform/resources/ModuleHandle.h"
#include "platform/resources/ResourceData.h"

// The resource with this ID and type (type compared without regard to ASCII case) in the
// given module, or null. Only this module's own table is reachable: a null handle or the
// handle of any other module finds nothing.
const ResourceData* FindResource(ModuleHandle module, int id, const char* type);
