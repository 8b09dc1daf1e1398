#pragma once
// An effect type whose processes run natively on the host (RTAS).

#include "platform/rtassdk/CEffectType.h"

class CEffectTypeRTAS : public CEffectType {
public:
  CEffectTypeRTAS(OSType typeID, OSType uniqueID, int32_t category);
  ~CEffectTypeRTAS() override;
};
