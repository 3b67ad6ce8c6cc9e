#!/usr/bin/env bash
# The dialog's live preview, timed under Wine from a control's change to its frame on the screen,
# for every size code, with a private Xvfb when there is no display. Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/wine-display-run.sh build/win32/coil_preview_timing.exe "${1:-60}"
