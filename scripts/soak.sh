#!/usr/bin/env bash
# The soak run of the plug-in: CALLS (default 1000) PluginExec calls in one host process under
# Wine, with a private Xvfb when there is no display. Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/wine-display-run.sh build/win32/coil_soak.exe "${1:-1000}"
