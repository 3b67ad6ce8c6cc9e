#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix, making the prefix on first
# use. CTest uses it as the emulator of the cross-built tests. A test that needs a lane of its own
# (COIL_WINE_LANE=1 in its environment, cmake/CoilTests.cmake) runs in the lane that ctest gave it
# (CTEST_RESOURCE_GROUP_0_WINE_LANES) or, under a plain ctest, in the first free one, and holds
# that lane's lock while it runs; it gets the lane's prefix and display. Anything else runs in the
# default prefix. Both use the displays of the running session (scripts/wine-session.sh), if any.
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
source "$scripts/wine-lanes.sh"
source "$scripts/wine-env.sh"

name=common
if [ "${COIL_WINE_LANE:-}" = 1 ]; then
  lane_lock() { exec 8>"$(coil_lane_prefix "$1").run-lock"; }
  if [ -n "${CTEST_RESOURCE_GROUP_0_WINE_LANES:-}" ]; then
    lane="${CTEST_RESOURCE_GROUP_0_WINE_LANES#id:}"
    lane="${lane%%,*}"
    lane_lock "$lane"
    flock 8
  else
    lanes="$(cat "$coil_wine_session/lanes" 2>/dev/null || echo 1)"
    lane=
    while [ -z "$lane" ]; do
      for candidate in $(seq "$lanes"); do
        lane_lock "$candidate"
        if flock -n 8; then lane="$candidate" && break; fi
      done
      [ -n "$lane" ] || sleep 0.2
    done
  fi
  name="lane$lane"
  export COIL_WINEPREFIX_FROM="$WINEPREFIX"
  export COIL_WINEPREFIX="$(coil_lane_prefix "$lane")"
  source "$scripts/wine-env.sh"
fi
if [ -f "$coil_wine_session/$name.display" ]; then
  export DISPLAY="$(cat "$coil_wine_session/$name.display")"
fi
"$scripts/wine-prefix.sh"
wine "$@" 8>&-  # the lock is the script's: what Wine starts must not hold it
