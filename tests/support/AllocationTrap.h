#pragma once
// Test-only replacement of the global allocation functions: counts live allocations,
// can make the N-th allocation from now fail, and can forbid allocation altogether
// (for code that must not allocate, such as an audio block).

#include <cstddef>

namespace AllocationTrap {
// Live allocations made through the replaced operator new.
long LiveAllocations();
// Allocations since the last reset.
long AllocationCount();
void ResetCount();
// Makes the allocation with ordinal n (1-based, counted from this call) throw; 0 disables.
void FailAt(long n);
// While set, any allocation is counted as a violation and throws.
void Forbid(bool forbid);
long Violations();
} // namespace AllocationTrap
