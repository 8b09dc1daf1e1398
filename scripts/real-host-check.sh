#!/usr/bin/env bash
# Loads the VST2 and VST3 deliverables (a Release build without sanitizers) in a real Linux
# host: Ardour's plug-in scanners, which open the module, make an instance and read its
# identity, exactly as Ardour does before it lists a plug-in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
scanners=/usr/lib/ardour7
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVEK_TESTS=OFF -DORVEK_BENCH=OFF \
  -DORVEK_SANITIZE=OFF -DORVEK_TSAN=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target Orvek-vst2 Orvek-vst3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
scan() {
  local scanner=$1 plugin=$2 expect=$3
  local log
  log=$(HOME="$home" LD_LIBRARY_PATH="$scanners" timeout 120 "$scanners/$scanner" -f -v "$plugin" 2>&1) || true
  if ! grep -q "$expect" <<<"$log"; then
    echo "$scanner did not load $plugin:"
    echo "$log"
    exit 1
  fi
  grep -E 'VST[23]Info' <<<"$log" | sed 's/^[[:space:]]*/  /'
}
echo "Ardour's scanners:"
scan ardour-vst-scanner "$build/deliverables/vst2/Orvek.so" "Found Plugin: .* Orvek"
scan ardour-vst3-scanner "$build/deliverables/vst3/Orvek.vst3" "Found Plugin: Orvek"
