#!/usr/bin/env bash
# The dialog's live preview, timed under Wine from a control's change to its frame on the screen,
# for every size code, beside the real dialog at 96, 144 and 192 pixels per inch (the last two in
# prefixes of their own, on screens with room for the preview at full size); with a private Xvfb
# when there is no display. FRAMES (default 60) a size code, with LEVEL shown (a name of coilgen's
# --as; default grid), and as many switches from level to level. Needs scripts/build.sh first.
#   scripts/preview-timing.sh [FRAMES [LEVEL]]
set -euo pipefail
cd "$(dirname "$0")/.."
timing=(build/win32/coil_preview_timing.exe "${1:-60}" "${2:-grid}")
scripts/wine-run.sh --display "${timing[@]}"
scripts/wine-run.sh --dpi 144 --screen 1600x1200 "${timing[@]}"
scripts/wine-run.sh --dpi 192 --screen 2048x1536 "${timing[@]}"
