#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time from its
# committed seed corpus. Usage: scripts/fuzz.sh [seconds per target, default 8] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
seconds=${1:-8}
shift || true
build=${ORVEK_FUZZ_BUILD:-$root/build/fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEK_FUZZ=ON \
  -DORVEK_TESTS=ON -DORVEK_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target orvek_fuzzers
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cat "$build/tests/fuzz/fuzzers.txt")
fi
mkdir -p "$build/artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  seeds="$root/tests/fuzz/corpus/$t"
  mkdir -p "$work/$t"
  [ -d "$seeds" ] && cp -r "$seeds/." "$work/$t/"
  echo "fuzzing $t for ${seconds}s"
  exe=$(find "$build" -type f -name "fuzz_$t" | head -n 1)
  log="$work/$t.log"
  if ! ASAN_OPTIONS=detect_leaks=1 "$exe" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "$work/$t" >"$log" 2>&1; then
    grep -v -E '^#[0-9]+' "$log" | tail -n 60
    echo "fuzz target $t failed"
    exit 1
  fi
  grep -E 'stat::number_of_executed_units|stat::new_units_added' "$log" | tr '\n' ' '
  echo
done
