#pragma once
// Count of the SDK objects of this module that are alive; a module with none can be unloaded.

#include <cstdint>

void AAX_AddLiveObject();
void AAX_RemoveLiveObject();
int32_t AAX_LiveObjectCount();
