#pragma once
// What the host's side of the library asks of a process group.

#include <cstdint>

class CEffectType;

class IProcessGroup {
public:
  virtual ~IProcessGroup();
  virtual int32_t NumEffectTypes() const = 0;
  // Null for an index outside 0 to NumEffectTypes() - 1.
  virtual CEffectType* GetEffectType(int32_t index) const = 0;
};
