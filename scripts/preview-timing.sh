#!/usr/bin/env bash
# The dialog's live preview, timed under Wine from a control's change to its frame on the screen,
# for every size code, with a private Xvfb when there is no display. Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
source scripts/xvfb-env.sh
scripts/wine-prefix.sh
trap '[ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
wine build/win32/coil_preview_timing.exe "${1:-60}"
