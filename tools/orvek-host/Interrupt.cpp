/*
 * The handler records the interrupt in a flag, which work loops poll from ordinary code, where
 * throwing is possible.
 */
#include "tools/orvek-host/Interrupt.h"

#include <csignal>

#include "tools/orvek-host/HostError.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int signal)
{
  gInterrupted = 1;
  // Resets this signal alone; the other one still reaches the handler once.
  std::signal(signal, SIG_DFL);
}

} // namespace

void InstallInterruptHandler()
{
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
}

void ThrowIfInterrupted()
{
  if (gInterrupted) throw HostError("interrupted; nothing was written", 130);
}
