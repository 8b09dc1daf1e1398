#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
#  1. the whole suite under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer,
#  2. the concurrency tests (CTest label "concurrency") under ThreadSanitizer,
#  3. every fuzz target for a bounded time from its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
builds=${ORVEK_TEST_BUILDS:-$root/build}

asan="$builds/asan"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEK_WERROR=ON -DORVEK_SANITIZE=ON
cmake --build "$asan" -j"$jobs"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  ctest --test-dir "$asan" --output-on-failure -j"$jobs"

tsan="$builds/tsan"
cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEK_WERROR=ON -DORVEK_TSAN=ON -DORVEK_BENCH=OFF
cmake --build "$tsan" -j"$jobs"
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} \
  ctest --test-dir "$tsan" --output-on-failure -j"$jobs" -L concurrency

ORVEK_FUZZ_BUILD="$builds/fuzz" "$root/scripts/fuzz.sh" "${ORVEK_FUZZ_SECONDS:-8}"

"$root/scripts/real-host-check.sh" "$builds/release"
