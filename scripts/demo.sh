#!/usr/bin/env bash
# What a new checkout shows once it is built: the default coil from the command-line generator in
# sample/ (its sculpt map, surface and preview), and the real plug-in in a host (scripts/run-host.sh:
# on the user's display, or under Xvfb with a screenshot). COIL_NO_HOST=1 skips the host. Needs
# the builds of scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p sample
build/native/tools/coilgen/coilgen --png sample/coil.png --obj sample/coil.obj \
  --preview sample/coil-preview.png

if [ "${COIL_NO_HOST:-}" != 1 ]; then
  scripts/run-host.sh || echo "demo: the host did not run; the build itself is complete" >&2
fi
