#!/usr/bin/env bash
# Builds everything: the native core, tests, benchmark and tools in build/native, the same suite
# under the sanitizers in build/sanitize, the fuzz targets in build/fuzz, the 32-bit Windows
# target (Coil.plg, its tests and the package Coil-<version>-win32.zip) in build/win32, and the
# portable core with its tests for 64-bit Arm in build/aarch64. Installs what a fresh Debian
# machine lacks first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/native

# The native suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
# targets, built by clang with libFuzzer (scripts/fuzz.sh runs them).
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOIL_SANITIZE=ON
cmake --build build/sanitize
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOIL_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build/fuzz --target fuzzers

cmake -S . -B build/aarch64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux.cmake
cmake --build build/aarch64

scripts/wine-prefix.sh
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
cmake --build build/win32
cmake --build build/win32 --target package

# A sample of the command-line generator: the default coil's sculpt map, surface and preview.
mkdir -p sample
build/native/tools/coilgen/coilgen --png sample/coil.png --obj sample/coil.obj \
  --preview sample/coil-preview.png

# The real plug-in in a host: on the user's display, or under Xvfb with a screenshot.
if [ "${COIL_NO_HOST:-}" != 1 ]; then
  scripts/run-host.sh || echo "build: the host demo did not run; the build itself is complete" >&2
fi
