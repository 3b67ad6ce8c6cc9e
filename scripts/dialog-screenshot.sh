#!/usr/bin/env bash
# Takes a picture of the coil dialog and its live preview as Windows shows them: runs the dialog on
# its own under Wine on a private Xvfb, captures both windows and writes them side by side as a
# PNG, by default docs/dialog.png. Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
shot="${1:-docs/dialog.png}"
preview="${COIL_BUILD:-build/win32}/coil_dialog.exe"
[ -f "$preview" ] || { echo "dialog-screenshot: no $preview; run scripts/build.sh" >&2; exit 1; }

source scripts/lib/xvfb.sh
source scripts/lib/xwindow.sh
# The prefix first: a new one takes longer than the wait for the dialog below.
scripts/wine-prefix.sh
# The screen is this script's, to capture the windows from.
coil_start_xvfb 1280x1024 || { echo "dialog-screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY="$xvfb_display"
scripts/wine-run.sh --display "$preview" >/dev/null 2>&1 &
preview_pid=$!
trap 'kill "$preview_pid" 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT

dialog=$(xwindow_wait "Coil Plug-in")
if [ -z "$dialog" ]; then
  echo "dialog-screenshot: the dialog did not appear" >&2
  exit 1
fi
preview_window=$(xwindow_wait "Coil preview")
sleep 1  # let them paint
mkdir -p "$(dirname "$shot")"
tmp=$(mktemp -d)
xwindow_png "$dialog" "$tmp/dialog.png"
if [ -n "$preview_window" ]; then
  xwindow_png "$preview_window" "$tmp/preview.png"
  read -r dx dy < <(xwindow_origin "$dialog")
  read -r px py < <(xwindow_origin "$preview_window")
  left=$((px < dx ? px : dx))
  convert -size "$(( $(identify -format %w "$tmp/dialog.png") + $(identify -format %w "$tmp/preview.png") ))x$(identify -format %h "$tmp/dialog.png")" \
    xc:none "$tmp/dialog.png" -geometry "+$((dx - left))+0" -composite \
    "$tmp/preview.png" -geometry "+$((px - left))+$((py - dy))" -composite "$shot"
else
  cp "$tmp/dialog.png" "$shot"
fi
rm -rf "$tmp"
echo "dialog-screenshot: the dialog and its preview are in $shot"
