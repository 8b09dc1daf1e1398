#!/usr/bin/env bash
# Redraws the editor images in resources/img/ and the placement preview beside this script.
# Needs Debian's python3-pil, python3-numpy and fonts-dejavu-core (scripts/install-deps.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 -B "$here/artgen.py" --out "$here/../../resources/img" --preview "$here/preview.png" "$@"
