#!/usr/bin/env bash
# Runs a Windows program that shows windows under Wine in the project's prefix, on the user's
# display or, when there is none, on a private Xvfb that goes when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
source scripts/xvfb-env.sh
scripts/wine-prefix.sh
trap '[ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
wine "$@"
