/*
 * Get lists the filter pointers in the order of Member and returns the one at index m, so the enum
 * and the list have to change together; kNumMembers is a count for loops, not a valid index.
 */
#pragma once
// Test access to Orvek's filter bank.

#include "core/Orvek.h"
#include "platform/dsp/DspFilters.h"

struct OrvekInspector {
  enum Member { lowMidBell, highMidBell, lowMidBand, highMidBand, lowShelf, highShelf, lowPass, highPass,
                lowShelfBell, highShelfBell, kNumMembers };

  static const Dsp::SmoothedFilter& Get(const Orvek& plug, Member m)
  {
    const Dsp::Filter* const filters[] = {plug.lowMidBell.get(), plug.highMidBell.get(), plug.lowMidBand.get(),
                                          plug.highMidBand.get(), plug.lowShelf.get(), plug.highShelf.get(),
                                          plug.lowPass.get(), plug.highPass.get(), plug.lowShelfBell.get(),
                                          plug.highShelfBell.get()};
    // The reference cast throws std::bad_cast if the filter isn't a SmoothedFilter.
    return dynamic_cast<const Dsp::SmoothedFilter&>(*filters[m]);
  }
};
