#!/usr/bin/env bash
# Builds everything: the native core, tests, benchmark and tools in build/native, and the 32-bit
# Windows target in build/win32. Installs what a fresh Debian machine lacks first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/native
