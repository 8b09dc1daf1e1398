#pragma once
// The editor's picture for the current settings. The plug-in's own view is a window inside
// a host window; this draws the same editor off screen instead: an Orvek object of the
// offline build (the same core, editor description and embedded images as the
// deliverables) gets the host's parameter values by name, and its graphics object paints
// every control into its drawing surface, which is written as a PNG.

#include <string>
#include <vector>

#include "tools/orvek-host/PluginHost.h"

// Throws HostError when the offline plug-in has no editor, no parameter name matches, or the
// image cannot be written.
void WriteEditorPicture(const std::string& path, const std::vector<ParameterInfo>& hostParameters);
