/*
 * Construction registers nothing; the effect types wait for InitializeGroup.
 */
#include "platform/rtassdk/CEffectGroup.h"

CEffectGroup::CEffectGroup() = default;

CEffectGroup::~CEffectGroup() = default;
