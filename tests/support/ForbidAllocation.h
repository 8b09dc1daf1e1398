#pragma once
// Runs a call with allocation forbidden on the calling thread: true when the call allocated
// nothing. Needs the allocation functions of tests/support/AllocationTrap.cpp in the test
// program (exported, so that a loaded module uses them too).

#include <utility>

#include "tests/support/AllocationTrap.h"

namespace AllocationTrap {

// Forbids allocation on this thread for the scope's lifetime.
class ForbiddenScope {
public:
  ForbiddenScope() : mViolationsBefore(Violations()) { Forbid(true); }
  ~ForbiddenScope() { Forbid(false); }
  ForbiddenScope(const ForbiddenScope&) = delete;
  ForbiddenScope& operator=(const ForbiddenScope&) = delete;

  // Violations on any thread since the scope began.
  long NewViolations() const { return Violations() - mViolationsBefore; }

private:
  long mViolationsBefore;
};

template <typename Call>
bool AllocatesNothing(Call&& call)
{
  long violations = 0;
  {
    ForbiddenScope scope;
    std::forward<Call>(call)();
    violations = scope.NewViolations();
  }
  return violations == 0;
}

} // namespace AllocationTrap
