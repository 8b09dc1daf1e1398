#pragma once
// "NAME=VALUE" from the command line: which host parameter it names and whether the value is
// one the parameter takes. Names match without regard to case; "#ID" names a parameter by the
// number the listing shows. Where the format's own bypass shares its name with a plug-in
// parameter ("Bypass" in VST3), the plug-in's parameter wins and "#bpas" reaches the other.

#include <string>
#include <vector>

#include "tools/orvek-host/PluginHost.h"

struct ParameterAssignment {
  std::string name;
  std::string value;
};

struct CheckedValue {
  bool isNumber = false;
  double number = 0.0;
  std::string text;  // the plug-in's own spelling when the value is one of its texts
};

// Throws UsageError when the text has no '=' or an empty side.
ParameterAssignment ParseAssignment(const std::string& text);

// Throws HostError naming the known parameters when nothing matches.
const ParameterInfo& FindParameter(const std::vector<ParameterInfo>& params, const std::string& name);

// Throws HostError when the value is outside the range, between the steps of a stepped
// parameter, or none of its texts.
CheckedValue CheckValue(const ParameterInfo& param, const std::string& value);

// A finite decimal number taking the whole text (an optional leading '+' allowed).
bool ParseNumber(const std::string& text, double& number);

// Shortest text that reads back as the same number: "6", "-12", "0.25".
std::string FormatNumber(double value);
