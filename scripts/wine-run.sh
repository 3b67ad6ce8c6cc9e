#!/usr/bin/env bash
# Runs a Windows program under Wine: the one way that the tests, the timings and the pictures start
# one, making its prefix on first use (scripts/wine-prefix.sh).
#   scripts/wine-run.sh [--dpi DPI] [--screen WxH] [--display] PROGRAM [ARGUMENTS...]
# The prefix: with --dpi other than 96 (Wine's own), the prefix of that screen resolution
# (LogPixels; 144 and 192 are what 150% and 200% give), build/wineprefix-DPI, which
# scripts/wine-session.sh makes before the tests start; there the program gets a Wine server of its
# own, which goes with its screen when it ends. Else, for a test that needs a lane of its own
# (COIL_WINE_LANE=1 in its environment, cmake/CoilTests.cmake), the lane that ctest gave it
# (CTEST_RESOURCE_GROUP_0_WINE_LANES) or, under a plain ctest, the first free one, whose lock it
# holds while the program runs. Else the default prefix.
# The display: --screen WxH, a private Xvfb screen of that size, which goes when the program ends;
# --display, the user's display (DISPLAY), or such a private screen (1280x1024 unless --screen says)
# when there is none; neither, the prefix's display in the running test session
# (scripts/wine-session.sh), if any, else DISPLAY as it is. CTest runs the Windows tests through it
# with no options (the emulator of cmake/mingw-i686.cmake).
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
source "$scripts/lib/wine-lanes.sh"
source "$scripts/lib/wine-env.sh"

usage() {
  echo "usage: wine-run.sh [--dpi DPI] [--screen WxH] [--display] PROGRAM [ARGUMENTS...]" >&2
  exit 2
}
dpi=96 screen='' user_display=''
while [ $# -gt 0 ]; do
  case "$1" in
    --dpi) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; dpi=$2; shift 2 ;;
    --screen) [[ "${2:-}" =~ ^[0-9]+x[0-9]+$ ]] || usage; screen=$2; shift 2 ;;
    --display) user_display=1; shift ;;
    --*) usage ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || usage

# use_prefix PREFIX: Wine's environment for PREFIX, which wine-prefix.sh makes as a copy of the
# default prefix.
use_prefix() {
  export COIL_WINEPREFIX_FROM="$WINEPREFIX" COIL_WINEPREFIX="$1"
  source "$scripts/lib/wine-env.sh"
}

session='' own_server='' lane=''
if [ "$dpi" != 96 ]; then
  use_prefix "$(coil_resolution_prefix "$dpi")"
  "$scripts/wine-prefix.sh" "$dpi"
  own_server=1
else
  session=common
  if [ "${COIL_WINE_LANE:-}" = 1 ]; then
    lane_lock() { exec 8>"$(coil_lane_prefix "$1").run-lock"; }
    if [ -n "${CTEST_RESOURCE_GROUP_0_WINE_LANES:-}" ]; then
      lane="${CTEST_RESOURCE_GROUP_0_WINE_LANES#id:}"
      lane="${lane%%,*}"
      lane_lock "$lane"
      flock 8
    else
      lanes="$(cat "$coil_wine_session/lanes" 2>/dev/null || echo 1)"
      while [ -z "$lane" ]; do
        for candidate in $(seq "$lanes"); do
          lane_lock "$candidate"
          if flock -n 8; then lane="$candidate" && break; fi
        done
        [ -n "$lane" ] || sleep 0.2
      done
    fi
    session="lane$lane"
    use_prefix "$(coil_lane_prefix "$lane")"
  fi
  "$scripts/wine-prefix.sh"
fi

private=''
if [ -n "$user_display" ]; then
  [ -n "${DISPLAY:-}" ] || private="${screen:-1280x1024}"
elif [ -n "$screen" ]; then
  private="$screen"
elif [ -n "$session" ] && [ -f "$coil_wine_session/$session.display" ]; then
  DISPLAY="$(cat "$coil_wine_session/$session.display")"
  export DISPLAY
fi

# With nothing to undo after it, the program takes the script's place.
[ -n "$private$own_server$lane" ] || exec wine "$@"
finish() {
  [ -z "$own_server" ] || wineserver -k 2>/dev/null || true
  [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT
if [ -n "$private" ]; then
  source "$scripts/lib/xvfb.sh"
  coil_start_xvfb "$private" || { echo "wine-run: Xvfb did not start" >&2; exit 1; }
  export DISPLAY="$xvfb_display"
fi
wine "$@" 8>&-  # the lane's lock is the script's: what Wine starts must not hold it
