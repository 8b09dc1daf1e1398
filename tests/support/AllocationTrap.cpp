/*
 * Routes the replaced global new and delete through Allocate and Release, which keep the counts
 * around malloc and free. The counters are shared by all threads, but the ban on allocating is per
 * thread, so forbidding it on one leaves the others working.
 */
#include "tests/support/AllocationTrap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gLive{0};
std::atomic<long> gCount{0};
std::atomic<long> gFailAt{0};
std::atomic<long> gViolations{0};
thread_local bool tForbidden = false;

void* Allocate(std::size_t size)
{
  // Tested before counting, so a forbidden request takes no ordinal and does not shift the one
  // chosen by FailAt.
  if (tForbidden) {
    ++gViolations;
    throw std::bad_alloc();
  }
  const long n = ++gCount;
  const long failAt = gFailAt.load();
  // The count passes the chosen ordinal once, so one allocation fails and later ones succeed until
  // the count is reset.
  if (failAt != 0 && n == failAt) throw std::bad_alloc();
  // malloc(0) may return null, which would be mistaken for running out of memory.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++gLive;
  return p;
}

void Release(void* p)
{
  if (!p) return;
  --gLive;
  std::free(p);
}
} // namespace

namespace AllocationTrap {
long LiveAllocations() { return gLive.load(); }
long AllocationCount() { return gCount.load(); }
void ResetCount() { gCount = 0; }
void FailAt(long n)
{
  gCount = 0;
  gFailAt = n;
}
void Forbid(bool forbid) { tForbidden = forbid; }
long Violations() { return gViolations.load(); }
} // namespace AllocationTrap

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  try {
    // Failures set with FailAt reach nothrow callers too, as a null pointer.
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
// Called when a constructor throws inside a nothrow new-expression.
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
