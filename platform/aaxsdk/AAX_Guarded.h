#pragma once
// Host-called code must not let an exception out: this runs a call and turns any exception
// into the unexpected-failure result.

#include "platform/aaxsdk/AAX.h"

template <typename F>
AAX_Result AAX_Guarded(F&& call) noexcept
{
  try {
    return call();
  } catch (...) {
    return AAX_RESULT_UNEXPECTED;
  }
}
