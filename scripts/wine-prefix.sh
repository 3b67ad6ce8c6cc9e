#!/usr/bin/env bash
# Makes the private Wine prefix once (about 10 s): 32-bit, no Mono or Gecko, and unmanaged
# windows, so that hiding a window under Xvfb does not wait for a window manager. With an
# argument, the screen's resolution in pixels per inch (LogPixels; 144 and 192 are what 150% and
# 200% give), for a prefix of its own (COIL_WINEPREFIX).
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
[ -f "$WINEPREFIX/.coil-ready" ] && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/.coil-ready" ] && exit 0
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
if [ -n "${1:-}" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
fi
# Wine draws a caption's close box with Marlett, which a new prefix lacks (it shows an "r").
if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi
wineserver -w
touch "$WINEPREFIX/.coil-ready"
