#pragma once
// Builds custom views from a description such as "!IPlugDigiView[('NoID')]": '!', the name
// under which the creator was registered with the plug-in group, then optional arguments in
// brackets, which this library ignores.

#include <string>

#include "platform/rtassdk/CPlugInView.h"

class CProcessGroup;

// The creator's name in a description; "" when the description is not of that form.
std::string CustomViewNameOf(const char* description);

// Makes the view through the group's creator of that name, places it at (x, y) with the
// given size and adds it to the container. Null (container unchanged) when the description
// names no creator, the creator makes no view, or making it fails.
CPlugInView* BuildCustomView(const CProcessGroup* group, CPlugInView& container, int32_t x, int32_t y,
                             int32_t width, int32_t height, const char* description);
