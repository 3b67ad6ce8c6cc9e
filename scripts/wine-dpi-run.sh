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
source "$root/scripts/xvfb.sh"
export COIL_WINEPREFIX_FROM="$WINEPREFIX" COIL_WINEPREFIX="$(coil_resolution_prefix "$dpi")"
source "$root/scripts/wine-env.sh"
"$root/scripts/wine-prefix.sh" "$dpi"

coil_start_xvfb "$size" || true
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY="$xvfb_display"
wine "$@"
