#!/usr/bin/env bash
# Makes the Wine prefix of scripts/lib/wine-env.sh (COIL_WINEPREFIX, if set) once: 32-bit, no Mono
# or Gecko, and unmanaged windows, so that hiding a window under Xvfb does not wait for a window
# manager. A new prefix takes about 10 s; with COIL_WINEPREFIX_FROM naming another, it is a copy of
# that one (made first if need be; a prefix holds no path of its own). With an argument, the
# screen's resolution in pixels per inch (LogPixels; 144 and 192 are what 150% and 200% give), for
# a prefix of its own (scripts/wine-run.sh --dpi).
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
source "$scripts/lib/wine-env.sh"
[ -f "$WINEPREFIX/.coil-ready" ] && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/.coil-ready" ] && exit 0
rm -rf "$WINEPREFIX"
if [ -n "${COIL_WINEPREFIX_FROM:-}" ]; then
  # shellcheck disable=SC2097,SC2098 # the copy's source is made in a run of its own
  COIL_WINEPREFIX="$COIL_WINEPREFIX_FROM" COIL_WINEPREFIX_FROM='' "$0"
  cp -a "$COIL_WINEPREFIX_FROM" "$WINEPREFIX"
  rm -f "$WINEPREFIX/.coil-ready"
else
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # Wine draws a caption's close box with Marlett, which a new prefix lacks (it shows an "r").
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
fi
if [ -n "${1:-}" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
fi
wineserver -w
touch "$WINEPREFIX/.coil-ready"
