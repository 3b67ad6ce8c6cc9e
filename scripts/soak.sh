#!/usr/bin/env bash
# The soak run of the plug-in: CALLS (default 1000) PluginExec calls in one host process under
# Wine, with a private Xvfb when there is no display. Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
source scripts/xvfb-env.sh
scripts/wine-prefix.sh
trap '[ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
wine build/win32/coil_soak.exe "${1:-1000}"
