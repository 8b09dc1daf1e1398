#!/usr/bin/env bash
# Installs what is needed, builds the plug-ins and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${ORVEK_BUILD:-$root/build/release}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVEK_TESTS=OFF
cmake --build "$build" -j"$(nproc)"
"$build/tools/orvek-params/orvek-params"
