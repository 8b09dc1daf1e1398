#pragma once
// The library's exception: carries a result code that the entry points hand to the host.

#include <exception>

#include "platform/rtassdk/RtasTypes.h"

class CDAEError : public std::exception {
public:
  explicit CDAEError(ComponentResult code) noexcept : mCode(code) {}
  ComponentResult GetErrorCode() const noexcept { return mCode; }
  const char* what() const noexcept override { return "CDAEError"; }

private:
  ComponentResult mCode;
};
