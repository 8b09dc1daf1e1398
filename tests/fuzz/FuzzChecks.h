#pragma once
// What must hold after a fuzzed input reached a plug-in: every parameter finite and within
// its range, and audio through it finite. A violation aborts, which libFuzzer reports.

class IPlugBase;

namespace FuzzChecks {
void ParametersInRange(const IPlugBase& plug);
// Runs a block of a loud signal through ProcessHostBlock and checks the output.
void AudioIsFinite(IPlugBase& plug);
} // namespace FuzzChecks
