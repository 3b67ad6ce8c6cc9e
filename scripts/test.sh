#!/usr/bin/env bash
# Runs every test of the targets that scripts/build.sh built: the native suite, once plain and once
# under the sanitizers, the fuzz targets, the portable core on Arm under qemu-user, then the
# Windows suite under Wine, with the tests of the package.
set -euo pipefail
cd "$(dirname "$0")/.."

ctest --test-dir build/native --output-on-failure -j "$(nproc)"
# The same suite under the sanitizers, then each fuzz target for a fixed time.
(source scripts/sanitizer-env.sh && ctest --test-dir build/sanitize --output-on-failure -j "$(nproc)")
scripts/fuzz.sh
ctest --test-dir build/aarch64 --output-on-failure -j "$(nproc)"

# One persistent wine server for the whole Windows run: without it every test binary pays
# seconds of Wine start-up.
source scripts/wine-env.sh
source scripts/xvfb-env.sh
scripts/wine-prefix.sh
wineserver -p
trap 'wineserver -k 2>/dev/null || true; [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
wine cmd /c exit >/dev/null 2>&1 || true  # warm-up
ctest --test-dir build/win32 --output-on-failure -j "$(nproc)"
