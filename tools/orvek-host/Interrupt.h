#pragma once
// Ctrl-C during a long render: the first interrupt asks the work loops to stop, so they end
// through the normal error path and leave no output behind; a second one ends the process.

void InstallInterruptHandler();
// Throws HostError("interrupted") once an interrupt has arrived.
void ThrowIfInterrupted();
