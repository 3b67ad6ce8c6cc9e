#!/usr/bin/env bash
# Runs a Windows program under Wine at another resolution: in a prefix of its own whose LogPixels
# is DPI (build/wineprefix-DPI, which scripts/wine-session.sh makes as a copy of the default
# prefix before the tests start, or else this script on first use), on a private Xvfb screen of
# SIZE pixels, with a Wine server of its own that goes with the screen when the program ends.
#   scripts/wine-dpi-run.sh DPI WIDTHxHEIGHT PROGRAM [ARGUMENTS...]
set -euo pipefail
dpi=$1 size=$2
shift 2
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/wine-env.sh"
source "$root/scripts/wine-lanes.sh"
export COIL_WINEPREFIX_FROM="$WINEPREFIX" COIL_WINEPREFIX="$(coil_resolution_prefix "$dpi")"
source "$root/scripts/wine-env.sh"
"$root/scripts/wine-prefix.sh" "$dpi"

fd_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -f "$fd_file"' EXIT
for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$fd_file")"
wine "$@"
