#!/usr/bin/env bash
# The session of the Windows tests, the CTest fixture coil_wine (cmake/CoilTests.cmake).
#   wine-session.sh start LANES   stops a session left over, then gives the default Wine prefix
#                                 and each of the LANES lanes' prefixes (made on first use) a
#                                 private Xvfb and a persistent wine server, warmed up; it returns
#                                 once they are ready and leaves a watcher that stops the session
#                                 when its caller (ctest) ends
#   wine-session.sh prefixes LANES  only makes the prefixes, the lanes' and those of the other
#                                 screen resolutions (scripts/build.sh runs it early)
#   wine-session.sh stop          stops the session
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
source "$scripts/lib/wine-env.sh"
source "$scripts/lib/wine-lanes.sh"
source "$scripts/lib/xvfb.sh"
default_prefix="$WINEPREFIX"

# make_prefix [LANE]: the default prefix, or lane LANE's as a copy of it.
make_prefix() {
  if [ -n "${1:-}" ]; then
    COIL_WINEPREFIX="$(coil_lane_prefix "$1")" COIL_WINEPREFIX_FROM="$default_prefix" \
      "$scripts/wine-prefix.sh"
  else
    "$scripts/wine-prefix.sh"
  fi
}

# make_resolution_prefixes: the prefix of each resolution as a copy of the default one, made before
# any test writes into that one.
make_resolution_prefixes() {
  local dpi
  for dpi in $coil_wine_resolutions; do
    COIL_WINEPREFIX="$(coil_resolution_prefix "$dpi")" COIL_WINEPREFIX_FROM="$default_prefix" \
      "$scripts/wine-prefix.sh" "$dpi" &
  done
  wait
}

# start_one NAME PREFIX: a private Xvfb and a persistent wine server for PREFIX, both detached from
# the caller's terminal and output, so that ctest does not wait for them.
start_one() {
  local name="$1" prefix="$2"
  local ready=0
  coil_start_xvfb 1280x1024 detached && ready=1
  echo "$xvfb_pid" >"$coil_wine_session/$name.pid"
  [ "$ready" = 1 ] || { echo "wine-session: Xvfb did not start for $name" >&2; return 1; }
  echo "$xvfb_display" >"$coil_wine_session/$name.display"
  echo "$prefix" >"$coil_wine_session/$name.prefix"
  (
    WINEPREFIX="$prefix" DISPLAY="$(cat "$coil_wine_session/$name.display")"
    export WINEPREFIX DISPLAY
    wineserver -k 2>/dev/null || true
    setsid wineserver -p </dev/null >/dev/null 2>&1
    # The first program of a server starts Wine's own processes (the desktop among them) on this
    # display; later ones start at once.
    setsid wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  )
}

stop() {
  [ -d "$coil_wine_session" ] || return 0
  local file
  for file in "$coil_wine_session"/*.prefix; do
    [ -f "$file" ] && WINEPREFIX="$(cat "$file")" wineserver -k 2>/dev/null || true
  done
  for file in "$coil_wine_session"/*.pid; do
    [ -f "$file" ] && [ "$(cat "$file")" != $$ ] && kill "$(cat "$file")" 2>/dev/null || true
  done
  rm -rf "$coil_wine_session"
}

case "${1:-}" in
  prefixes)
    make_prefix
    for lane in $(seq "${2:-4}"); do make_prefix "$lane" & done
    make_resolution_prefixes &
    wait
    ;;
  start)
    lanes="${2:-4}"
    stop
    mkdir -p "$coil_wine_session"
    echo "$lanes" >"$coil_wine_session/lanes"
    make_prefix
    make_resolution_prefixes &
    start_one common "$default_prefix" &
    for lane in $(seq "$lanes"); do
      (make_prefix "$lane" && start_one "lane$lane" "$(coil_lane_prefix "$lane")") &
    done
    failed=0
    for job in $(jobs -p); do wait "$job" || failed=1; done
    # The watcher: stops the session when the caller goes.
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; exec "$2" stop' \
      watcher "$PPID" "$0" </dev/null >/dev/null 2>&1 &
    echo $! >"$coil_wine_session/watcher.pid"
    [ "$failed" = 0 ] || { stop; exit 1; }
    echo "wine-session: $lanes lanes ready: $(cat "$coil_wine_session"/*.display | tr '\n' ' ')"
    ;;
  stop) stop ;;
  *)
    echo "usage: wine-session.sh start|prefixes LANES | stop" >&2
    exit 2
    ;;
esac
