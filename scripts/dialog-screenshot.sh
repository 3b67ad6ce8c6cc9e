#!/usr/bin/env bash
# Takes a picture of the coil dialog as Windows shows it: runs the dialog on its own under Wine on a
# private Xvfb, captures the dialog's window and writes it as a PNG, by default docs/dialog.png.
# Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
shot="${1:-docs/dialog.png}"
preview="${COIL_BUILD:-build/win32}/coil_dialog_preview.exe"
[ -f "$preview" ] || { echo "dialog-screenshot: no $preview; run scripts/build.sh" >&2; exit 1; }
convert=$(command -v convert-im6.q16 || command -v convert)

source scripts/wine-env.sh
scripts/wine-prefix.sh
# Wine draws the caption's close box with Marlett, which it does not find unless the prefix has it.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ ! -f "$fonts/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
fi

COIL_XVFB=1 source scripts/xvfb-env.sh
wine "$preview" >/dev/null 2>&1 &
preview_pid=$!
trap 'kill "$preview_pid" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT

# The X window of the dialog, by its caption; with Wine's windows unmanaged, a window of its own.
dialog=""
for _ in $(seq 100); do
  dialog=$(xwininfo -root -tree | awk '/"Coil Plug-in"/ { print $1; exit }')
  [ -n "$dialog" ] && break
  sleep 0.1
done
if [ -z "$dialog" ]; then
  echo "dialog-screenshot: the dialog did not appear" >&2
  exit 1
fi
sleep 1  # let it paint
mkdir -p "$(dirname "$shot")"
# The window itself: a window inside another can read back black from the root window.
xwd -silent -id "$dialog" | "$convert" xwd:- "png:$shot"
echo "dialog-screenshot: the dialog is in $shot"
