#pragma once
// The parameter listing of --list.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/orvek-host/PluginHost.h"

void PrintParameterTable(std::FILE* out, const std::string& description, const std::vector<ParameterInfo>& params);
