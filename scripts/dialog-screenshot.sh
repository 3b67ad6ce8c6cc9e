#!/usr/bin/env bash
# Takes a picture of the coil dialog as Windows shows it: runs the dialog on its own under Wine on a
# private Xvfb, captures the dialog's window and writes it as a PNG, by default docs/dialog.png.
# Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
shot="${1:-docs/dialog.png}"
preview="${COIL_BUILD:-build/win32}/coil_dialog.exe"
[ -f "$preview" ] || { echo "dialog-screenshot: no $preview; run scripts/build.sh" >&2; exit 1; }

source scripts/wine-env.sh
source scripts/xwindow.sh
scripts/wine-prefix.sh

COIL_XVFB=1 source scripts/xvfb-env.sh
wine "$preview" >/dev/null 2>&1 &
preview_pid=$!
trap 'kill "$preview_pid" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT

dialog=$(xwindow_wait "Coil Plug-in")
if [ -z "$dialog" ]; then
  echo "dialog-screenshot: the dialog did not appear" >&2
  exit 1
fi
sleep 1  # let it paint
mkdir -p "$(dirname "$shot")"
xwindow_png "$dialog" "$shot"
echo "dialog-screenshot: the dialog is in $shot"
