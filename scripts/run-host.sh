#!/usr/bin/env bash
# Opens CoilHost with the real Coil.plg under Wine and runs the plug-in's dialog. On the user's
# display it stays open until the user closes it; with no display (or COIL_XVFB=1) it runs under
# a private Xvfb, writes a screenshot of the host with the open dialog and its preview to SHOT
# (default build/host-screenshot.png), and closes them. Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
shot="${1:-build/host-screenshot.png}"
host=build/win32/CoilHost.exe

if [ -n "${DISPLAY:-}" ] && [ "${COIL_XVFB:-}" != 1 ]; then
  exec scripts/wine-run.sh --display "$host" --exec
fi

source scripts/lib/xvfb.sh
source scripts/lib/xwindow.sh
# The prefix first: a new one takes longer than the wait for the dialog below.
scripts/wine-prefix.sh
# The screen is this script's, to capture the windows from.
coil_start_xvfb 1280x1024 || { echo "run-host: Xvfb did not start" >&2; exit 1; }
export DISPLAY="$xvfb_display"
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
scripts/wine-run.sh --display "$host" --exec --close-after 8000 --quit &
host_pid=$!

dialog=$(xwindow_wait "Coil Plug-in")
if [ -z "$dialog" ]; then
  echo "run-host: the plug-in's dialog did not appear" >&2
  wait "$host_pid" || true
  exit 1
fi
preview=$(xwindow_wait "Coil preview")
sleep 1  # let them paint
hostwin=$(xwindow_wait "Coil Host")
xwindow_compose "$shot" "$hostwin" "$dialog" ${preview:+"$preview"}
wait "$host_pid"
echo "run-host: the host with the plug-in's dialog and its preview is in $shot"
