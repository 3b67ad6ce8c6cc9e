#!/usr/bin/env bash
# Takes a picture of the coil dialog and its live preview as Windows shows them: runs the dialog on
# its own under Wine on a private Xvfb, captures its windows as they lie on the screen and writes
# them as a PNG, by default docs/dialog.png. ARGUMENTS go to coil_dialog.exe (--level NAME shows a
# level, --prim SIZE sets the prim's size, --save opens the Save dialog, which the picture then
# holds too); with --preview, the picture is of the preview alone; with --dpi 144 or 192, at that
# screen resolution (in its own prefix, on a screen of 2048 x 1536). Needs scripts/build.sh first.
#   scripts/dialog-screenshot.sh [--preview] [--dpi DPI] [FILE [ARGUMENTS...]]
set -euo pipefail
cd "$(dirname "$0")/.."
only_preview= resolution=() screen=1280x1024
while [ $# -gt 0 ]; do
  case "$1" in
    --preview) only_preview=1; shift ;;
    --dpi) resolution=(--dpi "$2"); screen=2048x1536; shift 2 ;;
    *) break ;;
  esac
done
shot="${1:-docs/dialog.png}"
shift || true
dialog_program="${COIL_BUILD:-build/win32}/coil_dialog.exe"
[ -f "$dialog_program" ] || { echo "dialog-screenshot: no $dialog_program; run scripts/build.sh" >&2; exit 1; }

source scripts/lib/xvfb.sh
source scripts/lib/xwindow.sh
# The prefix first: a new one takes longer than the wait for the dialog below.
scripts/wine-prefix.sh
# The screen is this script's, to capture the windows from.
coil_start_xvfb "$screen" || { echo "dialog-screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY="$xvfb_display"
scripts/wine-run.sh "${resolution[@]}" --display "$dialog_program" "$@" >/dev/null 2>&1 &
dialog_pid=$!
trap 'kill "$dialog_pid" 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT

dialog=$(xwindow_wait "Coil Plug-in")
if [ -z "$dialog" ]; then
  echo "dialog-screenshot: the dialog did not appear" >&2
  exit 1
fi
windows=("$dialog")
preview=$(xwindow_wait "Coil preview")
[ -n "$preview" ] && windows+=("$preview")
for argument in "$@"; do
  if [ "$argument" = --save ]; then
    save=$(xwindow_wait "Save As")
    [ -n "$save" ] && windows+=("$save")
  fi
done
if [ -n "$only_preview" ]; then
  [ -n "$preview" ] || { echo "dialog-screenshot: the preview did not appear" >&2; exit 1; }
  windows=("$preview")
fi
sleep 1  # let them paint
mkdir -p "$(dirname "$shot")"
xwindow_compose "$shot" "${windows[@]}"
echo "dialog-screenshot: the picture is in $shot"
