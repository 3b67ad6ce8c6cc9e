#!/usr/bin/env bash
# How long the plug-in's dialog takes to open under Wine, from PluginExec to its first paint with
# the preview's, and where the time goes; CALLS (default 30) openings, with a private Xvfb when
# there is no display. Needs scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/wine-display-run.sh build/win32/coil_open_timing.exe "${1:-30}"
