#!/usr/bin/env bash
# Opens CoilHost with the real Coil.plg under Wine and runs the plug-in's dialog. On the user's
# display it stays open until the user closes it; with no display (or COIL_XVFB=1) it runs under
# a private Xvfb, writes a screenshot of the host with the open dialog to SHOT (default
# build/host-screenshot.png), and closes both. Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
shot="${1:-build/host-screenshot.png}"
source scripts/wine-env.sh
scripts/wine-prefix.sh
host=build/win32/CoilHost.exe

if [ -n "${DISPLAY:-}" ] && [ "${COIL_XVFB:-}" != 1 ]; then
  exec wine "$host" --exec
fi

source scripts/xvfb-env.sh
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
wine "$host" --exec --close-after 8000 --quit &
host_pid=$!

# The X window of a top-level Wine window, by its caption.
window_id() { xwininfo -root -tree | awk -v name="\"$1\"" 'index($0, name) { print $1; exit }'; }
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'; }

dialog=""
for _ in $(seq 100); do
  dialog=$(window_id "Coil Plug-in")
  [ -n "$dialog" ] && break
  sleep 0.1
done
if [ -z "$dialog" ]; then
  echo "run-host: the plug-in's dialog did not appear" >&2
  wait "$host_pid" || true
  exit 1
fi
sleep 1  # let it paint
hostwin=$(window_id "Coil Host")
tmp=$(mktemp -d)
# Each window on its own: a window inside another can read back black from the root window.
xwd -silent -id "$hostwin" | convert xwd:- "$tmp/host.png"
xwd -silent -id "$dialog" | convert xwd:- "$tmp/dialog.png"
read -r hx hy < <(origin "$hostwin")
read -r dx dy < <(origin "$dialog")
convert "$tmp/host.png" "$tmp/dialog.png" -geometry "+$((dx - hx))+$((dy - hy))" -composite "$shot"
rm -rf "$tmp"
wait "$host_pid"
echo "run-host: the host with the plug-in's dialog is in $shot"
