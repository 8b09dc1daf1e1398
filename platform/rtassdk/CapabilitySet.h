#pragma once
// An ordered set of capability numbers, as groups and effect types carry them.

#include <algorithm>
#include <cstdint>
#include <vector>

class CapabilitySet {
public:
  void Add(int32_t capability)
  {
    if (!Has(capability)) mCapabilities.push_back(capability);
  }
  bool Has(int32_t capability) const
  {
    return std::find(mCapabilities.begin(), mCapabilities.end(), capability) != mCapabilities.end();
  }
  // In the order they were added.
  const std::vector<int32_t>& List() const { return mCapabilities; }

private:
  std::vector<int32_t> mCapabilities;
};
