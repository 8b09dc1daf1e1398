#pragma once
// One run of orvek-host: load the plug-in, apply the state and settings, list, render, plot,
// draw the editor and save the state, then put every output in place at once.

#include "tools/orvek-host/CommandLine.h"

// Throws HostError; returns the exit status otherwise.
int RunHost(const HostOptions& options);
